# Composes the game's icon from its own art: the main character's face (body, makeup and a
# hairstyle, layered as the game draws them) on a round backdrop, cropped to the square the
# hairstyle declares for its thumbnail. Writes the scalable SVG, and PNGs at the sizes given.
#   cmake -DRSVG=rsvg-convert -DOUT_SVG=icon.svg -DOUT_PNG=dir/@SIZE@.png -DSIZES="48;64"
#         -DLAYERS="body.svg;makeup.svg;hair.svg" -P render_icon.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT RSVG OR NOT OUT_SVG OR NOT OUT_PNG OR NOT SIZES OR NOT LAYERS)
  message(FATAL_ERROR "render_icon: give -DRSVG=, -DOUT_SVG=, -DOUT_PNG=, -DSIZES= and -DLAYERS=")
endif()
set(body "")
set(crop "")
set(n 0)
foreach(layer ${LAYERS})
  file(READ "${layer}" svg)
  if(svg MATCHES "<view id=\"thumb\" viewBox=\"([^\"]+)\"")
    set(crop "${CMAKE_MATCH_1}")
  endif()
  # The layers' ids (clip paths) repeat from file to file: each layer gets its own prefix.
  math(EXPR n "${n} + 1")
  string(REPLACE "id=\"" "id=\"l${n}-" svg "${svg}")
  string(REPLACE "url(#" "url(#l${n}-" svg "${svg}")
  string(REPLACE "href=\"#" "href=\"#l${n}-" svg "${svg}")
  string(REGEX REPLACE "<\\?xml[^>]*>" "" svg "${svg}")
  string(REGEX REPLACE "<svg [^>]*>" "<g>" svg "${svg}")
  string(REGEX REPLACE "<title>[^<]*</title>" "" svg "${svg}")
  string(REGEX REPLACE "<view [^>]*>" "" svg "${svg}")
  string(REPLACE "</svg>" "</g>" svg "${svg}")
  string(APPEND body "${svg}\n")
endforeach()
if(NOT crop)
  message(FATAL_ERROR "render_icon: no layer of ${LAYERS} declares a <view id=\"thumb\"> crop")
endif()
string(REPLACE " " ";" box "${crop}")
list(GET box 0 x)
list(GET box 1 y)
list(GET box 2 s)
# The backdrop: a disc filling the crop, in the menu's pinks; the character is clipped to it so
# the icon reads as one round shape. A transform places it in the crop's own units (CMake's math
# is whole numbers only).
set(place "translate(${x},${y}) scale(${s}) translate(0.5,0.5) scale(0.5)")
set(svg "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"${crop}\">
<title>Dress Up</title>
<defs><clipPath id=\"disc\"><circle r=\"0.95\" transform=\"${place}\"/></clipPath></defs>
<circle r=\"0.95\" transform=\"${place}\" fill=\"#fbd3e4\"/>
<g clip-path=\"url(#disc)\">
${body}</g>
<circle r=\"0.95\" transform=\"${place}\" fill=\"none\" stroke=\"#e27aa6\" stroke-width=\"0.05\"/>
</svg>
")
get_filename_component(dir "${OUT_SVG}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
file(WRITE "${OUT_SVG}" "${svg}")
foreach(size ${SIZES})
  string(REPLACE "@SIZE@" "${size}" png "${OUT_PNG}")
  get_filename_component(dir "${png}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  execute_process(COMMAND ${RSVG} --format png --width ${size} --height ${size} --output ${png} ${OUT_SVG}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "render_icon: rsvg-convert failed on ${OUT_SVG} at ${size}: ${err}")
  endif()
endforeach()

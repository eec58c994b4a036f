# Art and sounds, built into ${DRESSUP_ASSETS_DIR} (included by cmake/assets.cmake).
#
# - Every content/art/<path>.svg becomes assets/<path>.png (rsvg-convert, full canvas).
# - Wardrobe items (content/art/Sprites/Personaj/<slot>/..., not the bodies) also get a
#   160x160 thumbnail at assets/Sprites/Thumbs/<slot>/<name>.png: the same SVG rendered
#   through the crop square it declares as <view id="thumb"> (tools/art/render_thumb.cmake).
#   One that draws a backdrop for its thumbnail only (an ear behind earrings) also gets the
#   crop without it at assets/Sprites/ThumbItems/<slot>/<name>.png: the part a dye recolours.
# - Every content/sounds/<Name>.sox becomes assets/Sounds/<Name>.wav, or .ogg (sox, through
#   tools/art/render_sound.cmake; the format is described there).
# Sets ART_OUTPUTS to the list of files produced.
set(ART_OUTPUTS)
set(ART_THUMB_SIZE 160)

find_program(RSVG_CONVERT rsvg-convert)
find_program(SOX_PROGRAM sox)

file(GLOB_RECURSE ART_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/art/*.svg)
if(ART_SOURCES AND NOT RSVG_CONVERT)
  message(WARNING "art: rsvg-convert not found (Debian librsvg2-bin; run tools/setup.sh): the game will have no sprites")
elseif(ART_SOURCES)
  set(THUMB_SCRIPT ${PROJECT_SOURCE_DIR}/tools/art/render_thumb.cmake)
  foreach(src ${ART_SOURCES})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/content/art ${src})
    string(REGEX REPLACE "\\.svg$" ".png" rel_png "${rel}")
    set(out ${DRESSUP_ASSETS_DIR}/${rel_png})
    get_filename_component(out_dir ${out} DIRECTORY)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${RSVG_CONVERT} --format png --output ${out} ${src}
      DEPENDS ${src} COMMENT "art ${rel_png}" VERBATIM)
    list(APPEND ART_OUTPUTS ${out})
    if(rel MATCHES "^Sprites/Personaj/" AND NOT rel MATCHES "^Sprites/Personaj/Body/")
      string(REGEX REPLACE "^Sprites/Personaj/" "Sprites/Thumbs/" thumb_rel "${rel_png}")
      set(thumb ${DRESSUP_ASSETS_DIR}/${thumb_rel})
      get_filename_component(thumb_dir ${thumb} DIRECTORY)
      set(item_args)
      set(item_out)
      file(STRINGS ${src} backdrop REGEX "id=\"thumb-backdrop\"")
      if(backdrop)
        string(REGEX REPLACE "^Sprites/Personaj/" "Sprites/ThumbItems/" item_rel "${rel_png}")
        set(item_out ${DRESSUP_ASSETS_DIR}/${item_rel})
        set(item_args -DOUT_ITEM=${item_out})
      endif()
      add_custom_command(OUTPUT ${thumb} ${item_out}
        COMMAND ${CMAKE_COMMAND} -DRSVG=${RSVG_CONVERT} -DIN=${src} -DOUT=${thumb} -DSIZE=${ART_THUMB_SIZE}
                ${item_args} -P ${THUMB_SCRIPT}
        DEPENDS ${src} ${THUMB_SCRIPT} COMMENT "art ${thumb_rel}" VERBATIM)
      list(APPEND ART_OUTPUTS ${thumb} ${item_out})
    endif()
  endforeach()
endif()

file(GLOB SOUND_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/sounds/*.sox)
if(SOUND_SOURCES AND NOT SOX_PROGRAM)
  message(WARNING "art: sox not found (Debian sox; run tools/setup.sh): the game will be silent")
elseif(SOUND_SOURCES)
  set(SOUND_SCRIPT ${PROJECT_SOURCE_DIR}/tools/art/render_sound.cmake)
  foreach(src ${SOUND_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    # "[format] ogg" in the recipe: stored compressed (the music), else WAV.
    file(STRINGS ${src} ogg REGEX "^\\[format\\] *ogg")
    set(ext wav)
    if(ogg)
      set(ext ogg)
    endif()
    set(out ${DRESSUP_ASSETS_DIR}/Sounds/${name}.${ext})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DSOX=${SOX_PROGRAM} -DIN=${src} -DOUT=${out} -P ${SOUND_SCRIPT}
      DEPENDS ${src} ${SOUND_SCRIPT} COMMENT "sound Sounds/${name}.${ext}" VERBATIM)
    list(APPEND ART_OUTPUTS ${out})
  endforeach()
endif()

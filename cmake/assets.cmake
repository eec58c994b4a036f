# Builds the assets folder next to the binaries: scenes, prefabs, texts and animation clips
# are copied; art (SVG) is rasterized to PNG; sounds are generated; the font is copied.
set(DRESSUP_ASSETS_DIR ${PROJECT_BINARY_DIR}/assets)
file(GLOB_RECURSE CONTENT_FILES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/content/scenes/*.json ${PROJECT_SOURCE_DIR}/content/prefabs/*.json
  ${PROJECT_SOURCE_DIR}/content/animations/*.json ${PROJECT_SOURCE_DIR}/content/texts/*.txt)
set(COPIED_CONTENT)
foreach(f ${CONTENT_FILES})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/content ${f})
  # texts/ maps onto the resource root ("texts/Privacy Policy/Underage.txt" -> "Privacy Policy/Underage")
  string(REGEX REPLACE "^texts/" "" out_rel "${rel}")
  string(REGEX REPLACE "^animations/" "Animations/" out_rel "${out_rel}")
  set(out ${DRESSUP_ASSETS_DIR}/${out_rel})
  add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy ${f} ${out} DEPENDS ${f} VERBATIM)
  list(APPEND COPIED_CONTENT ${out})
endforeach()
# The faces rich text uses: regular, bold, italic (oblique) and both.
set(FONT_DIR /usr/share/fonts/truetype/dejavu)
set(FONT_FACES DejaVuSans DejaVuSans-Bold DejaVuSans-Oblique DejaVuSans-BoldOblique)
set(FONT_OUTPUTS)
foreach(face ${FONT_FACES})
  if(NOT EXISTS ${FONT_DIR}/${face}.ttf)
    # Said at configure time: otherwise the build stops late, on a copy rule that names no package.
    message(FATAL_ERROR "font ${FONT_DIR}/${face}.ttf is missing: it comes with Debian's "
      "fonts-dejavu-core and fonts-dejavu-extra (tools/setup.sh installs both)")
  endif()
  add_custom_command(OUTPUT ${DRESSUP_ASSETS_DIR}/Fonts/${face}.ttf
    COMMAND ${CMAKE_COMMAND} -E copy ${FONT_DIR}/${face}.ttf ${DRESSUP_ASSETS_DIR}/Fonts/${face}.ttf
    DEPENDS ${FONT_DIR}/${face}.ttf VERBATIM)
  list(APPEND FONT_OUTPUTS ${DRESSUP_ASSETS_DIR}/Fonts/${face}.ttf)
endforeach()
set(ART_OUTPUTS)
if(EXISTS ${PROJECT_SOURCE_DIR}/cmake/art.cmake)
  include(${PROJECT_SOURCE_DIR}/cmake/art.cmake)   # defines ART_OUTPUTS
endif()
include(${PROJECT_SOURCE_DIR}/cmake/bench.cmake)   # the benchmark screen; defines BENCH_OUTPUTS
add_custom_target(assets ALL DEPENDS ${COPIED_CONTENT} ${ART_OUTPUTS}
  ${FONT_OUTPUTS} ${BENCH_OUTPUTS})
add_dependencies(dressup assets)

# Builds the assets folder next to the binaries: scenes, prefabs, texts and animation clips
# are copied; art (SVG) is rasterized to PNG; sounds are generated; the font is copied.
set(DRESSUP_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
file(GLOB_RECURSE CONTENT_FILES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/content/scenes/*.json ${CMAKE_SOURCE_DIR}/content/prefabs/*.json
  ${CMAKE_SOURCE_DIR}/content/animations/*.json ${CMAKE_SOURCE_DIR}/content/texts/*.txt)
set(COPIED_CONTENT)
foreach(f ${CONTENT_FILES})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/content ${f})
  # texts/ maps onto the resource root ("texts/Privacy Policy/Underage.txt" -> "Privacy Policy/Underage")
  string(REGEX REPLACE "^texts/" "" out_rel "${rel}")
  string(REGEX REPLACE "^animations/" "Animations/" out_rel "${out_rel}")
  set(out ${DRESSUP_ASSETS_DIR}/${out_rel})
  add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy ${f} ${out} DEPENDS ${f} VERBATIM)
  list(APPEND COPIED_CONTENT ${out})
endforeach()
set(FONT_SRC /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(FONT_BOLD_SRC /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
add_custom_command(OUTPUT ${DRESSUP_ASSETS_DIR}/Fonts/DejaVuSans.ttf ${DRESSUP_ASSETS_DIR}/Fonts/DejaVuSans-Bold.ttf
  COMMAND ${CMAKE_COMMAND} -E copy ${FONT_SRC} ${DRESSUP_ASSETS_DIR}/Fonts/DejaVuSans.ttf
  COMMAND ${CMAKE_COMMAND} -E copy ${FONT_BOLD_SRC} ${DRESSUP_ASSETS_DIR}/Fonts/DejaVuSans-Bold.ttf
  VERBATIM)
set(ART_OUTPUTS)
if(EXISTS ${CMAKE_SOURCE_DIR}/cmake/art.cmake)
  include(${CMAKE_SOURCE_DIR}/cmake/art.cmake)   # defines ART_OUTPUTS
endif()
add_custom_target(assets ALL DEPENDS ${COPIED_CONTENT} ${ART_OUTPUTS}
  ${DRESSUP_ASSETS_DIR}/Fonts/DejaVuSans.ttf ${DRESSUP_ASSETS_DIR}/Fonts/DejaVuSans-Bold.ttf)
add_dependencies(dressup assets)

# Builds the assets folder next to the binaries: scenes, prefabs, texts and animation clips
# are copied; art (SVG) is rasterized to PNG; sounds are generated.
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
# The fonts are not copied: the game opens them in their system folders (Debian's font
# packages). Missing ones only make the game draw with another face, so this warns.
foreach(face comfortaa/Comfortaa-Bold quicksand/Quicksand-Medium dejavu/DejaVuSans)
  if(NOT EXISTS /usr/share/fonts/truetype/${face}.ttf)
    message(WARNING "font /usr/share/fonts/truetype/${face}.ttf is missing: it comes with Debian's fonts-comfortaa, "
      "fonts-quicksand and fonts-dejavu-core (tools/setup.sh installs them)")
  endif()
endforeach()
set(ART_OUTPUTS)
if(EXISTS ${PROJECT_SOURCE_DIR}/cmake/art.cmake)
  include(${PROJECT_SOURCE_DIR}/cmake/art.cmake)   # defines ART_OUTPUTS
endif()
include(${PROJECT_SOURCE_DIR}/cmake/bench.cmake)   # the benchmark screen; defines BENCH_OUTPUTS
add_custom_target(assets ALL DEPENDS ${COPIED_CONTENT} ${ART_OUTPUTS} ${BENCH_OUTPUTS})
add_dependencies(dressup assets)

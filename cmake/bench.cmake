# The benchmark screen (included by cmake/assets.cmake): an opaque 1920x1080 background,
# 30 sprites of 400x600 with alpha and one button, as game art is made (SVG rasterized by
# rsvg-convert at build time). tools/perf.sh runs the game on it.
#
# - content/bench/art/Background.svg, Button.svg -> assets/Bench/<name>.png
# - content/bench/art/Sprite.svg.in -> 30 different SVGs (colours, tilt, hem) in the build
#   folder -> assets/Bench/SpriteNN.png
# - content/bench/scenes/*.json -> assets/bench/<name>.json (a scene folder for --scene-dir,
#   kept apart so the game's own scene list and checks do not see it)
# Sets BENCH_OUTPUTS to the list of files produced.
set(BENCH_OUTPUTS)
set(BENCH_SRC ${PROJECT_SOURCE_DIR}/content/bench)
set(BENCH_ART_OUT ${DRESSUP_ASSETS_DIR}/Bench)
set(BENCH_SVG_DIR ${PROJECT_BINARY_DIR}/bench-art)

find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(WARNING "bench: rsvg-convert not found (Debian librsvg2-bin; run tools/setup.sh): no benchmark screen")
else()
  set(fills   "#f7a8c8" "#a8d8f7" "#c8f7a8" "#f7d8a8" "#d8a8f7" "#f7a8a8" "#a8f7e0" "#f0f7a8" "#b8b0f7" "#f7c0e8")
  set(lines   "#b0607f" "#5f8fb0" "#6fae5a" "#b08a5a" "#8a5fb0" "#b05f5f" "#4fa58c" "#a0a55a" "#6a62b0" "#b06f9c")
  set(accents "#ffffff" "#ffd84a" "#6a4a8c")
  set(svgs)
  foreach(i RANGE 1 30)
    math(EXPR k "(${i} - 1) % 10")
    math(EXPR a "(${i} - 1) / 10")
    list(GET fills ${k} BENCH_FILL)
    list(GET lines ${k} BENCH_LINE)
    list(GET accents ${a} BENCH_ACCENT)
    math(EXPR BENCH_TILT "(${i} * 7) % 13 - 6")
    math(EXPR BENCH_HEM "470 + (${i} * 11) % 60")
    math(EXPR BENCH_HEM2 "${BENCH_HEM} + 24")
    math(EXPR BENCH_BAND "300 + (${i} * 17) % 90")
    math(EXPR BENCH_BAND2 "${BENCH_BAND} + 18")
    set(BENCH_N ${i})
    if(i LESS 10)
      set(name "Sprite0${i}")
    else()
      set(name "Sprite${i}")
    endif()
    configure_file(${BENCH_SRC}/art/Sprite.svg.in ${BENCH_SVG_DIR}/${name}.svg @ONLY)
    list(APPEND svgs ${BENCH_SVG_DIR}/${name}.svg)
  endforeach()
  list(APPEND svgs ${BENCH_SRC}/art/Background.svg ${BENCH_SRC}/art/Button.svg)
  foreach(src ${svgs})
    get_filename_component(name ${src} NAME_WE)
    set(out ${BENCH_ART_OUT}/${name}.png)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${BENCH_ART_OUT}
      COMMAND ${RSVG_CONVERT} --format png --output ${out} ${src}
      DEPENDS ${src} COMMENT "bench art Bench/${name}.png" VERBATIM)
    list(APPEND BENCH_OUTPUTS ${out})
  endforeach()
endif()

file(GLOB BENCH_SCENES CONFIGURE_DEPENDS ${BENCH_SRC}/scenes/*.json)
foreach(f ${BENCH_SCENES})
  get_filename_component(name ${f} NAME)
  set(out ${DRESSUP_ASSETS_DIR}/bench/${name})
  add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy ${f} ${out} DEPENDS ${f} VERBATIM)
  list(APPEND BENCH_OUTPUTS ${out})
endforeach()

# The painted benchmark screen, the same layout (content/bench/scenes/BenchPainted.json) on
# pictures like the ones dress-up games ship: content/bench/painted/paint.c, built and run
# here, paints a noisy 1920x1080 background and 30 soft-edged, textured 400x600 sprites
# (seeded: the same pixels every build) -> assets/BenchPainted/<name>.png. The button is the
# flat one.
add_executable(bench_paint ${BENCH_SRC}/painted/paint.c)
target_link_libraries(bench_paint PRIVATE PkgConfig::DEFLATE m)
set(BENCH_PAINTED_OUT ${DRESSUP_ASSETS_DIR}/BenchPainted)
set(painted ${BENCH_PAINTED_OUT}/Background.png)
foreach(i RANGE 1 30)
  if(i LESS 10)
    list(APPEND painted ${BENCH_PAINTED_OUT}/Sprite0${i}.png)
  else()
    list(APPEND painted ${BENCH_PAINTED_OUT}/Sprite${i}.png)
  endif()
endforeach()
add_custom_command(OUTPUT ${painted}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BENCH_PAINTED_OUT}
  COMMAND bench_paint ${BENCH_PAINTED_OUT}
  DEPENDS bench_paint ${BENCH_SRC}/painted/paint.c COMMENT "bench art BenchPainted/*.png" VERBATIM)
list(APPEND BENCH_OUTPUTS ${painted})

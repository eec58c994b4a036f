# Plays one script twice, headless, from the same seed: once drawing only what changed, once
# painting every drawn frame whole. Every frame's pixels must be the same both ways (compared
# by the fingerprints --frame-prints writes, a line a frame).
foreach(way partial whole)
  file(REMOVE_RECURSE ${WORK}/${way})
  file(MAKE_DIRECTORY ${WORK}/${way}/data ${WORK}/${way}/gallery)
  set(extra)
  if(way STREQUAL "whole")
    set(extra --whole-frames)
  endif()
  execute_process(
    COMMAND ${GAME} --headless --size ${SIZE} --seed 11 --no-open --network up --data-dir ${WORK}/${way}/data
            --gallery-dir ${WORK}/${way}/gallery --scene-dir ${CMAKE_CURRENT_LIST_DIR}/scenes
            --log ${WORK}/${way}/game.log --today 2026-12-23 --script ${SCRIPT}
            --frame-prints ${WORK}/${way}/prints ${extra}
    RESULT_VARIABLE rc ERROR_QUIET OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${SCRIPT} at ${SIZE} failed drawn ${way} (exit ${rc}); log: ${WORK}/${way}/game.log")
  endif()
endforeach()
file(STRINGS ${WORK}/partial/prints partial)
file(STRINGS ${WORK}/whole/prints whole)
list(LENGTH partial n)
list(LENGTH whole m)
if(NOT n EQUAL m OR n EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} at ${SIZE}: ${n} frames drawn partially, ${m} drawn whole")
endif()
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  list(GET partial ${i} a)
  list(GET whole ${i} b)
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "${SCRIPT} at ${SIZE}: the frame drawn partially differs from the whole one\n"
                        "  partially: ${a}\n  whole:     ${b}\n(frame, scene, size, pixel hash; ${WORK})")
  endif()
endforeach()
message(STATUS "${n} frames the same both ways")

# Runs one play script against the real game, headless, in a fresh data and gallery folder.
# A script whose first line is "# fails: TEXT" must fail (exit 1) with TEXT in its message.
# A script NAME.play may have a follow-up NAME.play2: once the first run has passed, the game
# starts again over the same data and gallery folders and plays it (a second start).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data ${WORK}/gallery)
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
execute_process(
  COMMAND ${GAME} --headless --no-open --network up --data-dir ${WORK}/data --gallery-dir ${WORK}/gallery
          --scene-dir ${CMAKE_CURRENT_LIST_DIR}/scenes --log ${WORK}/game.log --today 2026-12-23
          --script ${SCRIPT}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(first MATCHES "^# fails: (.*)$")
  set(want "${CMAKE_MATCH_1}")
  string(FIND "${err}" "${want}" at)
  if(NOT rc EQUAL 1 OR at EQUAL -1)
    message(FATAL_ERROR "play script ${SCRIPT} should fail with \"${want}\" (exit ${rc}):\n${err}")
  endif()
elseif(NOT rc EQUAL 0)
  message(FATAL_ERROR "play script ${SCRIPT} failed (exit ${rc}):\n${err}\nlog: ${WORK}/game.log")
endif()

if(EXISTS ${SCRIPT}2)
  execute_process(
    COMMAND ${GAME} --headless --no-open --network up --data-dir ${WORK}/data --gallery-dir ${WORK}/gallery
            --scene-dir ${CMAKE_CURRENT_LIST_DIR}/scenes --log ${WORK}/game2.log --today 2026-12-23
            --script ${SCRIPT}2
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "second start ${SCRIPT}2 failed (exit ${rc}):\n${err}\nlog: ${WORK}/game2.log")
  endif()
endif()

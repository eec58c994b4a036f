# Runs one play script against the real game, headless, in a fresh data and gallery folder.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data ${WORK}/gallery)
execute_process(
  COMMAND ${GAME} --headless --no-open --data-dir ${WORK}/data --gallery-dir ${WORK}/gallery
          --scene-dir ${CMAKE_CURRENT_LIST_DIR}/scenes --log ${WORK}/game.log --today 2026-12-23 --script ${SCRIPT}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "play script ${SCRIPT} failed (exit ${rc}); log: ${WORK}/game.log")
endif()

# The game in a window (SDL's dummy video) with no audio driver named (SDL_AUDIODRIVER unset, or
# set but empty), as a player starts it:
# on a machine without a sound device nothing of the sound libraries reaches the terminal, and
# the log says once that sound is off, naming each driver tried and why it failed.
#   cmake -DGAME=dressup -DWORK=<dir> -P quiet_sound.cmake
cmake_minimum_required(VERSION 3.25)
foreach(driver --unset=SDL_AUDIODRIVER SDL_AUDIODRIVER=)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK}/data ${WORK}/gallery)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${driver} SDL_VIDEODRIVER=dummy
                          ${GAME} --no-open --network up --frames 30 --data-dir ${WORK}/data
                          --gallery-dir ${WORK}/gallery --log ${WORK}/game.log
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${driver}: the game exited ${rc}:\n${out}${err}")
  endif()
  # The game's own log goes to the terminal too: any other line came from somewhere else.
  file(STRINGS ${WORK}/game.log logged)
  string(REPLACE ";" "\\;" err "${err}")
  string(REPLACE "\n" ";" err_lines "${err}")
  foreach(line ${err_lines})
    if(line AND NOT line IN_LIST logged)
      message(FATAL_ERROR "${driver}: a line on the terminal that is not the game's: \"${line}\"\nall of it:\n${err}")
    endif()
  endforeach()
  file(STRINGS ${WORK}/game.log off REGEX "^.*Audio: (no audio device|the mixer did not open)")
  list(LENGTH off n)
  if(n GREATER 1)
    message(FATAL_ERROR "${driver}: sound being off was said ${n} times:\n${off}")
  endif()
  if(n EQUAL 1 AND NOT off MATCHES "pulseaudio: .*alsa: ")
    message(FATAL_ERROR "${driver}: sound is off without each driver's reason: ${off}")
  endif()
  # Each driver's own reason: not the same error given for every one of them.
  if(n EQUAL 1 AND off MATCHES "pulseaudio: ([^;]*)\\\\;.* alsa: ([^)]*)\\)")
    if(CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2)
      message(FATAL_ERROR "${driver}: every driver is given the same reason: ${off}")
    endif()
  endif()
endforeach()

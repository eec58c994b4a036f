# Installs the build into a fresh prefix and plays the installed game from there, headless, the
# way a player's machine has it: no build tree beside it, its own share/dressup, the settings and
# photos in a home folder's usual places. Then checks the menu entry and the metainfo with the
# desktop's own validators.
#   cmake -DBUILD=<build> -DWORK=<dir> -DSCRIPT=installed.play -DVERSION=1.0.3 -DAPP_ID=<id>
#         -DDESKTOP_VALIDATE=... -DAPPSTREAM=... -P run_install.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
# Deep enough that the game, looking up from prefix/bin for a build tree, never reaches BUILD.
set(prefix ${WORK}/p/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BUILD} --prefix ${prefix} failed (exit ${rc}):\n${out}${err}")
endif()

set(id ${APP_ID})
foreach(f bin/dressup share/dressup/scenes/MainMenu.json
    share/applications/${id}.desktop share/metainfo/${id}.metainfo.xml
    share/icons/hicolor/48x48/apps/${id}.png share/icons/hicolor/64x64/apps/${id}.png
    share/icons/hicolor/128x128/apps/${id}.png share/icons/hicolor/256x256/apps/${id}.png
    share/icons/hicolor/512x512/apps/${id}.png share/icons/hicolor/scalable/apps/${id}.svg
    share/man/man6/dressup.6.gz share/doc/dressup/copyright)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "the install has no ${f} (in ${prefix})")
  endif()
endforeach()
# Nothing of the tests or the benchmarks goes with the game.
file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
foreach(f ${installed})
  if(f MATCHES "(^|/)(tests?_[^/]*|bench[^/]*|Bench)(/|$)|gtest|benchmark")
    message(FATAL_ERROR "the install holds ${f}, which belongs to the tests or the benchmarks")
  endif()
endforeach()

set(game ${prefix}/bin/dressup)
# The player's environment: a home of its own, no XDG folders set, no assets folder named.
set(home ${WORK}/home)
file(MAKE_DIRECTORY ${home})
set(env ${CMAKE_COMMAND} -E env --unset=DRESSUP_ASSETS --unset=XDG_DATA_HOME --unset=XDG_CONFIG_HOME HOME=${home})

execute_process(COMMAND ${env} ${game} --version RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "dressup ${VERSION}\n")
  message(FATAL_ERROR "${game} --version: exit ${rc}, \"${out}\" (wanted \"dressup ${VERSION}\")")
endif()

execute_process(COMMAND ${env} ${game} --check RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "[1-9][0-9]* scenes checked, 0 problems")
  message(FATAL_ERROR "${game} --check failed (exit ${rc}):\n${out}${err}")
endif()

execute_process(COMMAND ${env} ${game} --headless --no-open --network up --today 2026-12-23
                        --log ${WORK}/game.log --script ${SCRIPT}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game failed ${SCRIPT} (exit ${rc}):\n${err}\nlog: ${WORK}/game.log")
endif()
file(STRINGS ${WORK}/game.log assets_lines REGEX "no assets folder")
if(assets_lines)
  message(FATAL_ERROR "the installed game did not find its assets: ${assets_lines}")
endif()
file(GLOB settings ${home}/.local/share/dressup/*)
file(GLOB photos ${home}/Pictures/DressUp/*.png)
list(LENGTH photos n)
if(NOT settings OR NOT n EQUAL 1)
  message(FATAL_ERROR "the installed game kept its settings in [${settings}] and ${n} photos in "
                      "${home}/Pictures/DressUp (wanted the settings and one photo)")
endif()

# A binary with no assets anywhere near says where it looked.
file(COPY ${game} DESTINATION ${WORK}/lone/bin)
execute_process(COMMAND ${env} ${WORK}/lone/bin/dressup --check RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT err MATCHES "no assets folder found beside [^\n]*lone/bin/dressup \\(tried [^\n]*lone/share/dressup, ")
  message(FATAL_ERROR "a lone binary did not name the folders it tried (exit ${rc}):\n${out}${err}")
endif()

if(NOT DESKTOP_VALIDATE OR NOT APPSTREAM)
  message(FATAL_ERROR "desktop-file-validate or appstreamcli is missing (Debian's desktop-file-utils "
                      "and appstream; tools/setup.sh installs both)")
endif()
execute_process(COMMAND ${DESKTOP_VALIDATE} ${prefix}/share/applications/${id}.desktop
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR out OR err)
  message(FATAL_ERROR "desktop-file-validate ${id}.desktop (exit ${rc}):\n${out}${err}")
endif()
execute_process(COMMAND ${APPSTREAM} validate --no-net --pedantic ${prefix}/share/metainfo/${id}.metainfo.xml
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate ${id}.metainfo.xml (exit ${rc}):\n${out}${err}")
endif()

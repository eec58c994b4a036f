# Run by CPack on the package's staged files before it packs them: strips the game's binary
# the way Debian strips its own (symbols, the compiler's .comment and the .note section), which
# keeps the build id.
set(stage "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
if(NOT stage)
  set(stage "${CPACK_TEMPORARY_DIRECTORY}")
endif()
if(NOT IS_DIRECTORY "${stage}")
  message(FATAL_ERROR "strip_package: no staged files (${stage})")
endif()
find_program(STRIP strip REQUIRED)
file(GLOB_RECURSE binaries "${stage}/*/games/dressup" "${stage}/*/bin/dressup")
if(NOT binaries)
  message(FATAL_ERROR "strip_package: no dressup binary under ${stage}")
endif()
foreach(bin ${binaries})
  execute_process(COMMAND ${STRIP} --remove-section=.comment --remove-section=.note "${bin}"
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "strip_package: strip ${bin} failed (${rc})")
  endif()
endforeach()

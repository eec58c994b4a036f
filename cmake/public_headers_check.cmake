# Run as a test: cmake -DROOT=<source dir> -P cmake/public_headers_check.cmake
# No public header (a layer's include/ folder, or the game's headers) includes the JSON
# parser: it stays in the .cpp files that parse, and out of every unit that only describes
# or uses a component.
file(GLOB_RECURSE headers ${ROOT}/src/*.h)
set(found "")
foreach(h ${headers})
  file(RELATIVE_PATH rel ${ROOT} ${h})
  if(NOT rel MATCHES "/include/" AND NOT rel MATCHES "^src/game/")
    continue()
  endif()
  file(STRINGS ${h} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]nlohmann/")
  if(lines)
    list(APPEND found ${rel})
  endif()
endforeach()
if(found)
  list(JOIN found "\n  " shown)
  message(FATAL_ERROR "public headers that include the JSON parser:\n  ${shown}")
endif()
message(STATUS "no public header includes the JSON parser")

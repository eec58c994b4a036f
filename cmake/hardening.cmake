# Hardened optimised builds (included by CMakeLists.txt): the compiler and linker flags Debian
# builds its own packages with, as dpkg-buildflags gives them with hardening=+all
# (_FORTIFY_SOURCE, the strong stack protector, format checks, RELRO with immediate binding),
# plus the stack-clash and control-flow protections that newer dpkg adds, and a PIE binary.
# Sanitizer builds and Debug builds go without: _FORTIFY_SOURCE needs the optimiser, and the
# sanitizers bring checks of their own.
option(DRESSUP_HARDEN "Build optimised builds with Debian's hardening flags" ON)

if(NOT DRESSUP_HARDEN OR DRESSUP_SANITIZE OR DRESSUP_SANITIZE_THREAD
   OR NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  return()
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(FATAL_ERROR "dpkg-buildflags not found: it comes with Debian's dpkg-dev (tools/setup.sh "
    "installs build-essential, which brings it); or configure with -DDRESSUP_HARDEN=OFF")
endif()

# One kind of flags, without what the build type decides itself (-O, -g): the source folder
# becomes "." in the binary's file names, so two builds in two folders are the same.
function(dressup_buildflags out kind)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE flags RESULT_VARIABLE rc
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed (${rc})")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O[0-9s]?|g[0-9]?)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

dressup_buildflags(cppflags CPPFLAGS)
dressup_buildflags(cxxflags CXXFLAGS)
dressup_buildflags(ldflags LDFLAGS)
list(APPEND cxxflags -fstack-clash-protection -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i[3-6]86)$")
  list(APPEND cxxflags -fcf-protection)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  list(APPEND cxxflags -mbranch-protection=standard)
endif()
list(REMOVE_DUPLICATES cxxflags)
add_compile_options(${cppflags} ${cxxflags})
add_link_options(${ldflags})

include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
message(STATUS "hardened build: ${cppflags} ${cxxflags} ${ldflags} -pie")

# Installing the game as a desktop game, and its Debian package (included by CMakeLists.txt).
#
#   bin/dressup (games/ in the package)    the game; it finds its assets from its own location
#   share/dressup/                         the built assets (nothing of the benchmark screen)
#   share/applications/<id>.desktop        the menu entry
#   share/icons/hicolor/<size>/apps/<id>   the icon, 48 to 512 pixels and scalable
#   share/metainfo/<id>.metainfo.xml       the software centres' description
#   share/man/man6/dressup.6.gz            the manual page, from --help and the README
#   share/doc/dressup/copyright            the licence
#   share/doc/dressup/changelog.gz         the releases
#   share/lintian/overrides/dressup        why the package checker's remaining notes stay
#
# <id> is the application identifier, so the entry, the icon and the description agree.
include(GNUInstallDirs)

set(DRESSUP_DESKTOP_OUT ${PROJECT_BINARY_DIR}/desktop)
set(DRESSUP_ICON_SIZES 48 64 128 256 512)
set(DRESSUP_RELEASE_DATE "2026-12-25" CACHE STRING "Date of the release the metainfo names")
set(DRESSUP_HOMEPAGE "https://lumenhollow.games/dressup" CACHE STRING "The game's home page")
set(DRESSUP_SCREENSHOTS_URL "${DRESSUP_HOMEPAGE}/screenshots" CACHE STRING
  "Where docs/screenshots is published, for the metainfo's screenshots")
set(DRESSUP_MAINTAINER "Lumen Hollow Games <games@lumenhollow.games>" CACHE STRING "The package's maintainer")

# The game reads <prefix>/share/dressup from <prefix>/bin: the same relation as here.
file(RELATIVE_PATH DRESSUP_ASSETS_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_DATADIR}/dressup)
target_compile_definitions(rt_ui PRIVATE DRESSUP_ASSETS_FROM_BIN="${DRESSUP_ASSETS_FROM_BIN}")

# --- the icon: the main character's face, from the game's own art -------------------------
set(icon_art ${PROJECT_SOURCE_DIR}/content/art/Sprites/Personaj)
set(icon_layers ${icon_art}/Body/E-body1.svg ${icon_art}/Makeup/E-makeup1.svg ${icon_art}/Coafura/E-coafura1.svg)
set(icon_svg ${DRESSUP_DESKTOP_OUT}/icons/scalable/${DRESSUP_APP_ID}.svg)
set(icon_outputs ${icon_svg})
foreach(size ${DRESSUP_ICON_SIZES})
  list(APPEND icon_outputs ${DRESSUP_DESKTOP_OUT}/icons/${size}/${DRESSUP_APP_ID}.png)
endforeach()
if(RSVG_CONVERT)
  add_custom_command(OUTPUT ${icon_outputs}
    COMMAND ${CMAKE_COMMAND} -DRSVG=${RSVG_CONVERT} -DOUT_SVG=${icon_svg}
            -DOUT_PNG=${DRESSUP_DESKTOP_OUT}/icons/@SIZE@/${DRESSUP_APP_ID}.png
            "-DSIZES=${DRESSUP_ICON_SIZES}" "-DLAYERS=${icon_layers}"
            -P ${PROJECT_SOURCE_DIR}/tools/art/render_icon.cmake
    DEPENDS ${icon_layers} ${PROJECT_SOURCE_DIR}/tools/art/render_icon.cmake COMMENT "icon ${DRESSUP_APP_ID}" VERBATIM)
endif()

# --- the menu entry and the metainfo ---------------------------------------------------------
configure_file(${PROJECT_SOURCE_DIR}/cmake/desktop/dressup.desktop.in
  ${DRESSUP_DESKTOP_OUT}/${DRESSUP_APP_ID}.desktop @ONLY)
set(DRESSUP_METAINFO_SCREENSHOTS "")
# The store listing's screenshots, in order, each with its caption; docs/screenshots holds
# more pictures than the listing wants, so only these go in.
set(screenshots
  "01-age-question|The age question at the first start"
  "02-main-menu|The main menu"
  "03-settings|The settings: music and sound volumes, privacy policy and advert consent"
  "04-level-map|The level map, its boxes opening as scenes are passed"
  "05-dress-up|Dressing the main character"
  "06-hunt|The found-items hunt"
  "07-dress-up-friend|Dressing the second character"
  "08-final-photo|The final photo of both looks"
  "album-grid|The album of the photos taken in the game")
foreach(entry ${screenshots})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 stem)
  list(GET parts 1 caption)
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/docs/screenshots/${stem}.png)
    message(FATAL_ERROR "cmake/install.cmake lists docs/screenshots/${stem}.png, which is missing")
  endif()
  set(type "")
  if(stem STREQUAL "02-main-menu")
    set(type " type=\"default\"")
  endif()
  string(APPEND DRESSUP_METAINFO_SCREENSHOTS
    "    <screenshot${type}>\n      <caption>${caption}</caption>\n"
    "      <image type=\"source\" width=\"1920\" height=\"1080\">${DRESSUP_SCREENSHOTS_URL}/${stem}.png</image>\n"
    "    </screenshot>\n")
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/cmake/desktop/dressup.metainfo.xml.in
  ${DRESSUP_DESKTOP_OUT}/${DRESSUP_APP_ID}.metainfo.xml @ONLY)

# --- the manual page: the options from --help, the rules from the README --------------------
set(man_page ${DRESSUP_DESKTOP_OUT}/dressup.6.gz)
add_custom_command(OUTPUT ${man_page}
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:dressup> -DREADME=${PROJECT_SOURCE_DIR}/README.md
          -DOUT=${man_page} -DVERSION=${DRESSUP_APP_VERSION} -DDATE=${DRESSUP_RELEASE_DATE}
          -P ${PROJECT_SOURCE_DIR}/cmake/desktop/man_page.cmake
  DEPENDS dressup ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/cmake/desktop/man_page.cmake
  COMMENT "manual page dressup(6)" VERBATIM)

# --- the licence (the fonts are the system's, with their packages' own) ----------------------
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
file(WRITE ${DRESSUP_DESKTOP_OUT}/copyright "${licence}")

# --- the changelog, compressed as Debian's are (best, no name or time in the header) --------
find_program(GZIP gzip REQUIRED)
set(changelog ${DRESSUP_DESKTOP_OUT}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/cmake/desktop/changelog > ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/desktop/changelog COMMENT "changelog.gz")

add_custom_target(desktop_files ALL DEPENDS ${icon_outputs} ${man_page} ${changelog})

# --- what is installed ------------------------------------------------------------------------
install(TARGETS dressup RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${DRESSUP_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/dressup
  PATTERN Bench EXCLUDE PATTERN bench EXCLUDE)
install(FILES ${DRESSUP_DESKTOP_OUT}/${DRESSUP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DRESSUP_DESKTOP_OUT}/${DRESSUP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
if(RSVG_CONVERT)
  install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size ${DRESSUP_ICON_SIZES})
    install(FILES ${DRESSUP_DESKTOP_OUT}/icons/${size}/${DRESSUP_APP_ID}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endif()
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${DRESSUP_DESKTOP_OUT}/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/dressup)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/desktop/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME dressup)

# --- the Debian package (tools/package.sh) ----------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dressup)
set(CPACK_PACKAGE_VERSION ${DRESSUP_APP_VERSION})
set(CPACK_PACKAGE_VENDOR "Lumen Hollow Games")
set(CPACK_PACKAGE_CONTACT "${DRESSUP_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dress-up game: two characters, a level map, a hunt and photos")
# Lines of at most 80 characters, as the package checker wants them.
set(CPACK_PACKAGE_DESCRIPTION "Dress a main character and her friend from category pages (hairstyles,\n\
makeup, skirts, blouses, jackets, dresses, earrings and necklaces), walk a\n\
level map whose boxes open as scenes are passed, play a found-items hunt and\n\
photograph the looks into the pictures folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped as Debian strips its binaries (cmake/strip_package.cmake), not by CPack, which
# leaves the compiler's notes in.
set(CPACK_STRIP_FILES OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/strip_package.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DRESSUP_HOMEPAGE}")
# The dependencies are those of the shared libraries the binary links (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces the game draws with are the system's, opened from their packages' folders.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa, fonts-quicksand, fonts-dejavu-core, fonts-dejavu-extra")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)

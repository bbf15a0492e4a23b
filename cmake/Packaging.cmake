# `cpack -G DEB` in a build folder makes a Debian package of what
# `cmake --install` installs; dpkg-shlibdeps works out the libraries it needs.
set(CPACK_PACKAGE_NAME tumblebrass)
set(CPACK_PACKAGE_VENDOR "The Tumblebrass developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "three-reel pub fruit machine with holds, nudges and a feature board")
# Lines under 80 columns, as Debian's tools show them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Tumblebrass plays like a UK pub fruit machine: 25p a play, a 15 pound\n"
       "jackpot, holds and nudges on three reels, a number trail that leads to\n"
       "bonus features, and a feature board with a higher/lower gamble and named\n"
       "awards. It is a game of amusement only: no real money is staked or paid out.")
set(CPACK_PACKAGE_CONTACT "The Tumblebrass developers <games@tumblebrass.example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The tune needs a General MIDI soundfont at run time, and the cabinet's
# lettering its font; neither is a library the binary links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont | musescore-general-soundfont-small, fonts-dejavu-core")
# The browser for Online Help and Visit Website is found through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TB_SITE}")
set(CPACK_STRIP_FILES ON)

# The simulator and the report drawer go along with the game, each with its
# manual page; the package's copyright and changelog in its doc folder, all
# compressed as Debian has them (no time stamps, so builds are the same).
install(TARGETS tumblebrass-sim tumblebrass-report RUNTIME DESTINATION ${TB_GAME_BINDIR})
set(tb_packaged)
foreach(page tumblebrass.6 tumblebrass-sim.1 tumblebrass-report.1)
  string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${page})
  set(gz ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" gzip ${CMAKE_SOURCE_DIR}/assets/man/${page} ${gz}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/man/${page} VERBATIM)
  install(FILES ${gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  list(APPEND tb_packaged ${gz})
endforeach()
set(tb_changelog ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${tb_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" gzip ${CMAKE_SOURCE_DIR}/assets/debian/changelog ${tb_changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/debian/changelog VERBATIM)
list(APPEND tb_packaged ${tb_changelog})
add_custom_target(packagedocs ALL DEPENDS ${tb_packaged})
install(FILES ${tb_changelog} ${CMAKE_SOURCE_DIR}/assets/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tumblebrass)
include(CPack)

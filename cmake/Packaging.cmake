# `cpack -G DEB` in a build folder makes a Debian package of what
# `cmake --install` installs; dpkg-shlibdeps works out the libraries it needs.
set(CPACK_PACKAGE_NAME tumblebrass)
set(CPACK_PACKAGE_VENDOR "The Tumblebrass developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "three-reel pub fruit machine with holds, nudges and a feature board")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Tumblebrass plays like a UK pub fruit machine: 25p a play, a 15 pound jackpot, "
       "holds and nudges on three reels, a number trail that leads to bonus features, "
       "and a feature board with a higher/lower gamble and named awards. It is a game "
       "of amusement only: no real money is staked or paid out.")
set(CPACK_PACKAGE_CONTACT "The Tumblebrass developers <games@tumblebrass.example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The tune needs a General MIDI soundfont at run time, and the cabinet's
# lettering its font; neither is a library the binary links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont | musescore-general-soundfont-small, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TB_SITE}")
include(CPack)

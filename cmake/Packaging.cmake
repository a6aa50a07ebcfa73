# cpack -G DEB: one package with the four programs and their data. The package's library
# dependencies are read from the programs themselves (dpkg-shlibdeps).
set(CPACK_PACKAGE_NAME klr52m)
set(CPACK_PACKAGE_VENDOR "KLR52M project")
set(CPACK_PACKAGE_CONTACT "KLR52M project <klr52m@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programming software for the TR-R52M trunked radio")
set(CPACK_PACKAGE_DESCRIPTION
    "KLR52M reads the TR-R52M radio's memory over the serial cloning cable, shows every setting on\n"
    "sheets chosen from a tree, keeps the image in clone data files, prints the sheets and writes\n"
    "the image back to the radio. Also klr52m-cli (the same without a window), the adjust utility\n"
    "KLR52MADJ and klr52m-radiosim, an emulated radio for training.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its offscreen and desktop platform plugins in this package, which no library pulls in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
set(CPACK_GENERATOR DEB)
install(FILES ${CMAKE_SOURCE_DIR}/dist/copyright DESTINATION ${KLR_DOC_INSTALL_DIR})
include(CPack)

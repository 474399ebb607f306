# `cpack` in the build folder makes tolbrix_<version>_<architecture>.deb: the two commands, the
# programs, the shipped files, the manual pages and the desktop entries, installed under /usr.
include(GNUInstallDirs)
install(FILES docs/man/tolbrix.1 docs/man/tolbrix-search.1 DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES packaging/tolbrix.desktop packaging/tolbrix-search.desktop
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES packaging/tolbrix.svg DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES README.md DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tolbrix")
install(DIRECTORY docs/ DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tolbrix/docs" PATTERN man EXCLUDE)

# The package carries the version that the programs show and write into their files.
file(STRINGS src/base/text/product.h version_line REGEX "kProductVersion = ")
string(REGEX MATCH "\"([^\"]+)\"" version_line "${version_line}")
set(CPACK_PACKAGE_VERSION "${CMAKE_MATCH_1}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolbrix)
set(CPACK_PACKAGE_VENDOR "TOLBRIX team")
set(CPACK_PACKAGE_CONTACT "TOLBRIX team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-driven genealogy system")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "keyboard-driven genealogy system\n"
    " A full-screen text program for keeping a family history: persons, marriages,\n"
    " sources and memos; ancestor and descendant reports, block and fan charts, lists,\n"
    " web sites and GEDCOM exchange, in Dutch, English, German and French. With it come\n"
    " a search tool that searches every genealogy at once, an installer for update\n"
    " packages, a print back end and a checksum tool.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)  # the debug information stays in the build
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "TOLBRIX team")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The commands are bash scripts that check, compare and lock with these.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "bash, coreutils, diffutils, util-linux")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client, xdg-utils")
include(CPack)

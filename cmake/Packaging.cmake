# `cpack` in the build folder makes tolbrix_<version>_<architecture>.deb: the two commands, the
# programs, the shipped files, the manual pages and the desktop entries, installed under /usr.
include(GNUInstallDirs)

# The package carries the version that the programs show and write into their files.
file(STRINGS src/base/text/product.h version_line REGEX "kProductVersion = ")
string(REGEX MATCH "\"([^\"]+)\"" version_line "${version_line}")
set(TOLBRIX_VERSION "${CMAKE_MATCH_1}")
set(TOLBRIX_MAINTAINER "TOLBRIX team <team@tolbrix.invalid>"
    CACHE STRING "The package's maintainer, as a name and an address in angle brackets")

# The manual pages and the changelog go into the package compressed, as Debian has them; the
# copyright file beside them stays plain.
set(packaging_out "${CMAKE_BINARY_DIR}/packaging")
configure_file(packaging/changelog "${packaging_out}/changelog" @ONLY)
configure_file(packaging/copyright "${packaging_out}/copyright" @ONLY)
set(compressed)
foreach(source docs/man/tolbrix.1 docs/man/tolbrix-search.1 "${packaging_out}/changelog")
  get_filename_component(name "${source}" NAME)
  get_filename_component(source "${source}" ABSOLUTE)
  add_custom_command(OUTPUT "${packaging_out}/${name}.gz"
                     COMMAND gzip -9 -n -c "${source}" > "${packaging_out}/${name}.gz"
                     DEPENDS "${source}" VERBATIM)
  list(APPEND compressed "${packaging_out}/${name}.gz")
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${compressed})
install(FILES "${packaging_out}/tolbrix.1.gz" "${packaging_out}/tolbrix-search.1.gz"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${packaging_out}/changelog.gz" "${packaging_out}/copyright"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tolbrix")
install(FILES packaging/tolbrix.desktop packaging/tolbrix-search.desktop
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES packaging/tolbrix.svg DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES README.md DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tolbrix")
install(DIRECTORY docs/ DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tolbrix/docs" PATTERN man EXCLUDE)
set_property(GLOBAL APPEND PROPERTY TOLBRIX_INSTALL_DESTINATIONS "${CMAKE_INSTALL_MANDIR}/man1"
             "${CMAKE_INSTALL_DATADIR}/doc/tolbrix" "${CMAKE_INSTALL_DATADIR}/applications"
             "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

set(CPACK_PACKAGE_VERSION "${TOLBRIX_VERSION}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolbrix)
set(CPACK_PACKAGE_VENDOR "TOLBRIX team")
set(CPACK_PACKAGE_CONTACT "TOLBRIX team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-driven genealogy system")
# The long description below the summary; CPack indents its lines as Debian wants them.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "A full-screen text program for keeping a family history: persons, marriages,\n"
       "sources and memos; ancestor and descendant reports, block and fan charts,\n"
       "lists, web sites and GEDCOM exchange, in Dutch, English, German and French.\n"
       "With it come a search tool that searches every genealogy at once, an\n"
       "installer for update packages, a print back end and a checksum tool.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)  # the debug information stays in the build
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TOLBRIX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The commands are bash scripts that check, compare and lock with bash, coreutils, diffutils and
# util-linux; being essential, those are on every system and are not named.
# The search tool opens a hit in a terminal emulator; printing goes through CUPS, and a file is
# shown through the desktop's opener.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client, xdg-utils, xterm | x-terminal-emulator")
include(CPack)

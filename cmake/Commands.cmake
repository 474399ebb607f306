# The commands tolbrix and tolbrix-search: each lays out the user's installation, refreshes it
# after a new build and starts its program. They find the programs and the shipped files
# relative to their own folder, so an installation under any prefix works.
include(GNUInstallDirs)
# The shipped tree never goes to share/tolbrix: under the prefix ~/.local that is the default
# $TOLBRIX_HOME, the user's own installation, which an install must never write into.
set(TOLBRIX_SHIPPED_DESTINATION "${CMAKE_INSTALL_DATADIR}/tolbrix-shipped")
file(RELATIVE_PATH TOLBRIX_PROGRAMS_FROM_BIN "/prefix/${CMAKE_INSTALL_BINDIR}"
     "/prefix/${CMAKE_INSTALL_LIBDIR}/tolbrix")
file(RELATIVE_PATH TOLBRIX_SHIPPED_FROM_BIN "/prefix/${CMAKE_INSTALL_BINDIR}"
     "/prefix/${TOLBRIX_SHIPPED_DESTINATION}")

# tolbrix_command(name "what it starts" PROGRAM...) starts the first of the programs that is built.
function(tolbrix_command name what)
  set(COMMAND_NAME "${name}")
  set(COMMAND_STARTS "${what}")
  list(JOIN ARGN " " COMMAND_PROGRAMS)
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/command.sh.in" "${CMAKE_BINARY_DIR}/commands/${name}" @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                  WORLD_EXECUTE)
  install(PROGRAMS "${CMAKE_BINARY_DIR}/commands/${name}" DESTINATION "${CMAKE_INSTALL_BINDIR}")
  set_property(GLOBAL APPEND PROPERTY TOLBRIX_INSTALL_DESTINATIONS "${CMAKE_INSTALL_BINDIR}")
endfunction()

tolbrix_command(tolbrix "the main program (TOLBRIX-32.EXE)" TQWINPRN.EXE TOLBRIX-32.EXE)
tolbrix_command(tolbrix-search "the search tool (TQZOEK.EXE)" TQZOEK.EXE)

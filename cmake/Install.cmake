# cmake --install gives the commands tolbrix and tolbrix-search, the programs they start and
# the shipped files that they lay out in a user's installation.
include(GNUInstallDirs)
get_property(programs GLOBAL PROPERTY TOLBRIX_PROGRAMS)
if(programs)
  install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_LIBDIR}/tolbrix)
  set_property(GLOBAL APPEND PROPERTY TOLBRIX_INSTALL_DESTINATIONS "${CMAKE_INSTALL_LIBDIR}/tolbrix")
endif()

# Everything that the install copies, and nothing of the tests: scripts/run builds only this, so
# that a first start waits for the programs alone.
add_custom_target(tolbrix_installable)
add_dependencies(tolbrix_installable ${programs} tolbrix_shipped packaging_files)

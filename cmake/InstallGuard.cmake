# The guard that `cmake --install` runs first: it learns here, once every install rule is known,
# where the install writes. Each rule's folder is added to TOLBRIX_INSTALL_DESTINATIONS beside it.
get_property(TOLBRIX_DESTINATIONS GLOBAL PROPERTY TOLBRIX_INSTALL_DESTINATIONS)
list(REMOVE_DUPLICATES TOLBRIX_DESTINATIONS)
configure_file("${CMAKE_CURRENT_LIST_DIR}/install_guard.cmake.in" "${CMAKE_BINARY_DIR}/install_guard.cmake" @ONLY)

# The language texts of data/texts reach the code as headers of named numbers, one per stored
# text file: data/texts/TQ-MAIN/*.texts gives "texts/tq_main.h", TQRUN "texts/tqrun.h" and the
# language files LNG "texts/lng.h".
#
#   tolbrix_texts(tolbrix_main TQRUN TQ-MAIN)
#
# says that the library's code includes the headers of those files, so they are made first.
function(tolbrix_texts target)
  foreach(store ${ARGN})
    if(NOT IS_DIRECTORY "${CMAKE_SOURCE_DIR}/data/texts/${store}")
      message(FATAL_ERROR "tolbrix_texts(${target} ...): there is no data/texts/${store}")
    endif()
  endforeach()
  add_dependencies(${target} tolbrix_language_texts)
endfunction()

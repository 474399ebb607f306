# Helpers that give every folder the same shape: one library per folder, its sources found
# below it, warnings on, and its test executable beside it under tests/.

include(${CMAKE_CURRENT_LIST_DIR}/Texts.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Commands.cmake)

set(TOLBRIX_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                     -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wimplicit-fallthrough)

function(tolbrix_options target)
  target_compile_options(${target} PRIVATE ${TOLBRIX_WARNINGS})
  if(TOLBRIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(TOLBRIX_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(TOLBRIX_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# tolbrix_library(name DEPENDS lib...) builds every .cpp below the current folder into
# the library tolbrix_<name>; headers are included as "<name>/path/file.h" from src/.
function(tolbrix_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;SYSTEM" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  # A program's own entry lies in programs/ beside the library and is not part of it.
  list(FILTER sources EXCLUDE REGEX "/programs/")
  if(NOT sources)
    add_library(tolbrix_${name} INTERFACE)
    target_include_directories(tolbrix_${name} INTERFACE "${CMAKE_CURRENT_SOURCE_DIR}/.." "${CMAKE_BINARY_DIR}/generated")
    target_link_libraries(tolbrix_${name} INTERFACE ${ARG_DEPENDS} ${ARG_SYSTEM})
    return()
  endif()
  add_library(tolbrix_${name} STATIC ${sources})
  target_include_directories(tolbrix_${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/.." "${CMAKE_BINARY_DIR}/generated")
  target_link_libraries(tolbrix_${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_SYSTEM})
  tolbrix_options(tolbrix_${name})
endfunction()

# tolbrix_program(target OUTPUT NAME.EXE SOURCES ... DEPENDS lib...) builds one of the
# programs under the name that the installation expects.
function(tolbrix_program target)
  cmake_parse_arguments(ARG "" "OUTPUT" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME "${ARG_OUTPUT}" SUFFIX "")
  tolbrix_options(${target})
  set_property(GLOBAL APPEND PROPERTY TOLBRIX_PROGRAMS ${target})
endfunction()

# tolbrix_tests(folder DEPENDS lib... [LABELS label...]) builds every .cpp below tests/<folder>
# into one GoogleTest executable and registers its tests with CTest, under the labels if given.
function(tolbrix_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  # tests/<folder>/programs/ holds programs that the tests drive; tests/<folder>/CMakeLists.txt builds them
  list(FILTER sources EXCLUDE REGEX "/programs/")
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name "tests_${folder}")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  tolbrix_options(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  set(labels "")
  if(ARG_LABELS)
    set(labels LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30
                       PROPERTIES ENVIRONMENT "TOLBRIX_BUILD=${CMAKE_BINARY_DIR};TOLBRIX_SOURCE=${CMAKE_SOURCE_DIR}"
                                  ${labels})
endfunction()

# Writes OUTPUT, the checksum batch of one language: a line "SUMWARD <path> <crc16>  <crc32>"
# for every path of LIST below LANGUAGE/, as SUMWARD /BAT writes it from the batch file's own
# folder (LHA\ of TREE), in the order the installer keeps: by upper-cased path, the files of a
# folder before those of its subfolders.
file(STRINGS "${LIST}" paths)
set(keyed "")
foreach(path ${paths})
  if(NOT path MATCHES "^${LANGUAGE}/")
    continue()
  endif()
  string(REPLACE "/" "\\" dos "../${path}")
  string(TOUPPER "${path}" key)
  string(REGEX REPLACE "/([^/]*)$" "/ \\1" key "${key}")
  list(APPEND keyed "${key}|${dos}")
endforeach()
list(SORT keyed)
set(text "@ECHO OFF\r\n")
foreach(entry ${keyed})
  string(REGEX REPLACE "^[^|]*\\|" "" dos "${entry}")
  execute_process(COMMAND "${SUMWARD}" /BAT "${dos}" WORKING_DIRECTORY "${TREE}/LHA"
                  OUTPUT_VARIABLE line RESULT_VARIABLE result)
  string(STRIP "${line}" line)
  if(NOT result EQUAL 0 OR NOT line MATCHES "^SUMWARD ")
    message(FATAL_ERROR "SUMWARD could not check ${dos}: ${line}")
  endif()
  string(APPEND text "${line}\r\n")
endforeach()
file(WRITE "${OUTPUT}.new" "${text}")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")

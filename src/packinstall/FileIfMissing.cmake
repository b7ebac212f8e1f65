# Writes FILE unless it is there: empty when LINE is empty, else LINE ended by CR LF. An installer's
# own files are made once; a config.ini that names the game folder, or a name file that names a preset,
# is never replaced.
if(NOT EXISTS "${FILE}")
  if(LINE STREQUAL "")
    file(WRITE "${FILE}" "")
  else()
    file(WRITE "${FILE}" "${LINE}\r\n")
  endif()
endif()

# Writes an empty config.ini at CONFIG unless one is there: an installer asks for the game folder
# while the file is empty, and one that names the folder is never replaced.
if(NOT EXISTS "${CONFIG}")
  file(WRITE "${CONFIG}" "")
endif()

# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Marivel developers
# Run by cpack on the staged files before it packs them: the programs and the player lose the
# .comment and .note sections that the plain strip leaves (what Debian's dh_strip removes).
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file ${staged})
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND strip --remove-section=.comment --remove-section=.note "${file}"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()

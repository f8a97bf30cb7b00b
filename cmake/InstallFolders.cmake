# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Marivel developers
# The folders an install writes into, and the uninstall target that takes the install away:
# its files, then each folder the install made, once empty. A folder that was there before
# (a shared one such as share/man/man1, or the prefix itself) stays, empty or not.

# marivel_install_folders(FOLDER ...): folders, relative to the prefix, that install rules
# of the calling directory write into.
set_property(GLOBAL PROPERTY MARIVEL_INSTALL_FOLDERS "")
function(marivel_install_folders)
  set_property(GLOBAL APPEND PROPERTY MARIVEL_INSTALL_FOLDERS ${ARGN})
endfunction()

# The list is complete once every directory is read; the first install rule takes it from
# there and notes the folders that do not exist yet.
function(marivel_write_install_folders)
  get_property(folders GLOBAL PROPERTY MARIVEL_INSTALL_FOLDERS)
  list(REMOVE_DUPLICATES folders)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/install_folders.cmake
    CONTENT "set(MARIVEL_INSTALL_FOLDERS \"@folders@\")\n" @ONLY)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL marivel_write_install_folders)
install(CODE "set(MARIVEL_BUILD_DIR \"${CMAKE_BINARY_DIR}\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/NoteNewFolders.cmake\")")

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
          -P ${CMAKE_CURRENT_LIST_DIR}/Uninstall.cmake
  COMMENT "Removing what the install of this build put in place")

# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Marivel developers
# The uninstall target: removes the files of BUILD_DIR's install manifest, then each folder
# that install made, deepest first, once it is empty; then the manifest and the notes.
# COMPONENT names a component's install (install_manifest_COMPONENT.txt).
cmake_minimum_required(VERSION 3.25)
set(suffix "")
if(COMPONENT)
  set(suffix "_${COMPONENT}")
endif()
set(manifest ${BUILD_DIR}/install_manifest${suffix}.txt)
set(record ${BUILD_DIR}/install_folders${suffix}.txt)
if(NOT EXISTS ${manifest})
  message(FATAL_ERROR "Nothing to uninstall: ${manifest} does not exist")
endif()

file(STRINGS ${manifest} files)
foreach(file ${files})
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    file(REMOVE "${file}")
    message(STATUS "Removed ${file}")
  endif()
endforeach()

set(folders)
if(EXISTS ${record})
  file(STRINGS ${record} folders)
endif()
# A folder sorts after the folders above it: the reverse order goes deepest first.
list(SORT folders ORDER DESCENDING)
foreach(folder ${folders})
  if(NOT IS_DIRECTORY "${folder}" OR IS_SYMLINK "${folder}")
    continue()
  endif()
  # rmdir removes a folder only while it is empty, however it changes meanwhile.
  execute_process(COMMAND rmdir "${folder}" RESULT_VARIABLE kept ERROR_QUIET)
  if(kept)
    message(STATUS "Kept ${folder}/: it holds other files")
  else()
    message(STATUS "Removed ${folder}/")
  endif()
endforeach()
file(REMOVE ${manifest} ${record})

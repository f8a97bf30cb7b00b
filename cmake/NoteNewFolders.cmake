# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Marivel developers
# The first install rule: notes the folders of MARIVEL_INSTALL_FOLDERS (and the ones above
# them) that do not exist yet, which this install will make, beside the install manifest in
# MARIVEL_BUILD_DIR (install_folders.txt, or install_folders_COMPONENT.txt for a component's
# install, as install_manifest_COMPONENT.txt).
# The notes of an earlier install stay: installing again over it makes nothing new.
include(${MARIVEL_BUILD_DIR}/install_folders.cmake)
set(record ${MARIVEL_BUILD_DIR}/install_folders.txt)
if(CMAKE_INSTALL_COMPONENT)
  set(record ${MARIVEL_BUILD_DIR}/install_folders_${CMAKE_INSTALL_COMPONENT}.txt)
endif()
set(made)
if(EXISTS ${record})
  file(STRINGS ${record} made)
endif()
foreach(folder ${MARIVEL_INSTALL_FOLDERS})
  set(path "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${folder}")
  cmake_path(NORMAL_PATH path)
  string(REGEX REPLACE "(.)/$" "\\1" path "${path}")
  while(NOT EXISTS "${path}" AND NOT path STREQUAL "/")
    list(APPEND made "${path}")
    cmake_path(GET path PARENT_PATH path)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES made)
list(JOIN made "\n" text)
file(WRITE ${record} "${text}\n")

# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Marivel developers
# Fails when a file of a library includes a header of a library it does not declare, even one
# its compiler would find through a public dependency. RULES names the file that sets LIBRARY,
# FOLDERS (the library's own folder and those of the libraries it declares) and FILES.
cmake_minimum_required(VERSION 3.25)
include(${RULES})
set(undeclared)
foreach(file ${FILES})
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/")
  foreach(line ${includes})
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
    string(REGEX REPLACE "/.*$" "" folder "${header}")
    if(NOT folder IN_LIST FOLDERS)
      list(APPEND undeclared "${file}: ${header}")
    endif()
  endforeach()
endforeach()
if(undeclared)
  list(JOIN undeclared "\n  " list)
  message(FATAL_ERROR "${LIBRARY} includes headers of libraries it does not declare:\n  ${list}")
endif()

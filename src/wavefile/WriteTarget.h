// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <sys/stat.h>

#include <string>

#include "wavefile/FileResult.h"

namespace marivel {

// Folders that others can write: ones whose group or everyone may write them, and ones that
// belong to another user than this one and root (their owner may change them whatever the
// mode says). Others may make, rename and remove names there.
bool othersMayWriteIn(const struct stat& dir);

// Whether others may also remove or replace this user's own names in dir: it is a folder
// that others can write, and no sticky bit of this user's or root's keeps them from it.
bool othersMayReplaceFilesIn(const struct stat& dir);

// In a folder that others can write a symbolic link is followed only when it is this user's
// or root's: another user's link there could send a write to any file of ours. The sticky
// bit does not change this: it keeps others from replacing our names, not from making theirs.
bool mayFollowLink(const struct stat& dir, const struct stat& link);

// Where a file that is to be written lands once every symbolic link on its path has been
// followed by the rule above: the directory that will hold it, held open so that a folder
// renamed on the way later cannot send the write elsewhere, and the file's name there. Every
// replacement (replaceFile) and the choice of the program directory go through here.
class WriteTarget {
 public:
  explicit WriteTarget(const std::string& path);
  ~WriteTarget();
  WriteTarget(const WriteTarget&) = delete;
  WriteTarget& operator=(const WriteTarget&) = delete;

  // ok when the target was found. Otherwise: FollowLink with the link's path and the
  // refusal ForeignLink for a link the rule refuses, or with ELOOP or ENOENT for links that
  // lead nowhere; Create with the errno of a folder on the way that cannot be entered.
  const FileResult& result() const { return result_; }
  // The directory, opened with O_PATH (for the *at calls).
  int directory() const { return dir_; }
  const std::string& name() const { return name_; }
  // The file's path for messages: path itself when no link was followed, else the path of
  // the file the links lead to.
  const std::string& path() const { return path_; }

 private:
  FileResult walk(const std::string& path);

  int dir_ = -1;
  std::string name_;
  std::string path_;
  FileResult result_;
};

}  // namespace marivel

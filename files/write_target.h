// What a path given to the safe write really names once its symbolic links are followed:
// a file to replace, or an open descriptor behind /dev/stdout, /dev/fd/N or >(...).
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "files/io_result.h"

namespace ratiokit {

struct WriteTarget {
  enum class Kind {
    // A file by name (it need not exist yet).
    File,
    // One of this process's own descriptors, reached through /proc/self/fd.
    OwnDescriptor,
    // Another /proc link to an open file; opening the link opens that file.
    DescriptorLink,
  };
  Kind kind = Kind::File;
  // The file (File) or the /proc link (DescriptorLink).
  std::string path;
  int descriptor = -1;
  // What the last look at the file found (File): its status when it exists, else the
  // reason it could not be had (ENOENT for a file yet to create). The file is no link, so
  // this is what a stat() of it gives.
  std::optional<struct stat> status;
  int statusError = 0;
};

// Follows symbolic links hop by hop; a dangling link names the file to create. A link in
// /proc is never read as a name: its text ("pipe:[1234]") is no path.
IoResult<WriteTarget> ResolveWriteTarget(const std::string& path);

std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

}  // namespace ratiokit

// Where the file layer reads and writes whole files: the disk, or memory for the fuzz
// targets and the tests that need no disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/io_result.h"

namespace ratiokit {

class FileSystem {
 public:
  virtual ~FileSystem();

  // The bytes of the file at `path`; nullopt when there is no such file. Only a regular file
  // is read: a folder, a pipe or a device in its place reads as empty and never blocks.
  virtual IoResult<std::optional<std::string>> ReadFile(const std::string& path) = 0;
  // Makes the folders missing above `path`, each private to the user (a per-user settings
  // folder does not exist before the first close). A folder that cannot be made is left to
  // make the write that follows fail.
  virtual void CreateMissingFolders(const std::string& path) = 0;
  // True when `path` names a regular file, after symbolic links.
  virtual bool IsRegularFile(const std::string& path) = 0;
  // Makes `bytes` the whole content of `path`; on failure the file stays as it was.
  virtual IoResult<> WriteFile(const std::string& path, std::string_view bytes) = 0;
};

// The disk; writes are safe writes.
FileSystem& RealFileSystem();

}  // namespace ratiokit

// Files held in memory under their path texts, for the fuzz targets and the tests that
// need no disk, with refusals on demand.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "files/file_system.h"

namespace ratiokit {

class MemoryFileSystem : public FileSystem {
 public:
  IoResult<std::optional<std::string>> ReadFile(const std::string& path,
                                                std::size_t maxBytes) override;
  // A path is a folder when some file lies under it.
  IoResult<FileKind> KindOf(const std::string& path) override;
  // Folders are implied by the paths.
  void CreateMissingFolders(const std::string&) override {}
  IoResult<> WriteFile(const std::string& path, std::string_view bytes) override;

  void Put(const std::string& path, std::string_view bytes);
  std::optional<std::string> Get(const std::string& path) const;
  // The bytes of `path` as held, without a copy; nullptr when there is no such file.
  const std::string* Find(const std::string& path) const;
  void Remove(const std::string& path);
  // From now on reading `path` fails, as for a file the user may not read, which is there
  // as a file all the same.
  void RefuseReads(const std::string& path);
  // From now on writing `path` fails and leaves it as it is.
  void RefuseWrites(const std::string& path);
  // Completed writes so far.
  int WriteCount() const { return writes_; }

 private:
  std::map<std::string, std::string, std::less<>> files_;
  std::set<std::string, std::less<>> unreadable_;
  std::set<std::string, std::less<>> unwritable_;
  int writes_ = 0;
};

}  // namespace ratiokit

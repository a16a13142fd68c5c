// Files held in memory under their path texts, for the fuzz targets and the tests that
// need no disk: thousands of starts and closes a second, and refusals on demand.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "files/file_system.h"

namespace ratiokit {

class MemoryFileSystem : public FileSystem {
 public:
  IoResult<std::optional<std::string>> ReadFile(const std::string& path) override;
  // Folders are implied by the paths.
  void CreateMissingFolders(const std::string&) override {}
  bool IsRegularFile(const std::string& path) override;
  IoResult<> WriteFile(const std::string& path, std::string_view bytes) override;

  void Put(const std::string& path, std::string_view bytes);
  std::optional<std::string> Get(const std::string& path) const;
  // The bytes of `path` as held, without a copy; nullptr when there is no such file.
  const std::string* Find(const std::string& path) const;
  void Remove(const std::string& path);
  // From now on reading `path` fails, as for a file the user may not read.
  void RefuseReads(const std::string& path);
  // From now on writing `path` fails and leaves it as it is.
  void RefuseWrites(const std::string& path);
  // Completed writes so far.
  int WriteCount() const { return writes_; }

 private:
  // Hashed: a look-up costs one comparison of paths, not one at each level of a tree.
  std::unordered_map<std::string, std::string> files_;
  std::set<std::string, std::less<>> unreadable_;
  std::set<std::string, std::less<>> unwritable_;
  int writes_ = 0;
};

}  // namespace ratiokit

// A scratch folder for the fuzz targets that write files, made once per process.
#pragma once

#include <string>
#include <string_view>

namespace ratiokit::fuzz {

// A private folder under /dev/shm when it is usable (the targets write thousands of
// files a second), otherwise under $TMPDIR or /tmp. It is removed when the process exits.
const std::string& TempFolder();

// Replaces the file at `path` with `bytes`; aborts when that fails, since every
// later check would then test nothing.
void PutFile(const std::string& path, std::string_view bytes);
std::string GetFile(const std::string& path);

}  // namespace ratiokit::fuzz

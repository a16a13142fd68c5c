/*
 * Keeps one scratch folder for the whole process and replaces or reads back whole files as raw
 * bytes.
 */
#include "fuzz/fuzz_temp_folder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "testsupport/test_files.h"

namespace ratiokit::fuzz {
const std::string& TempFolder() {
  // /dev/shm when usable: the targets write thousands of files a second.
  static const testing::TempFolder folder(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "");
  return folder.Path();
}

void PutFile(const std::string& path, std::string_view bytes) {
  std::error_code ignored;
  // Removed first, so that a link at the path is not written through; a failure here is left to
  // the open below.
  std::filesystem::remove_all(path, ignored);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushed here because the destructor would hide a failed write; a failed open shows here too.
  if (!out.flush()) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::abort();
  }
}

// A file that cannot be opened reads as empty text.
std::string GetFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace ratiokit::fuzz

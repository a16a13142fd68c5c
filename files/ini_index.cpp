#include "files/ini_index.h"

#include <cstdint>

namespace ratiokit {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// FNV-1a over the name in lower case, so that names that match hash alike.
std::size_t IniNameHash::operator()(std::string_view name) const {
  std::uint64_t hash = 14695981039346656037u;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(Lower(c))) * 1099511628211u;
  return static_cast<std::size_t>(hash);
}

void IniIndex::Inserted(std::size_t at) {
  for (auto& [hash, line] : headers_)
    if (line >= at) ++line;
}

void IniIndex::Erased(std::size_t begin, std::size_t end) {
  for (auto it = headers_.begin(); it != headers_.end();) {
    if (it->second >= begin && it->second < end) {
      it = headers_.erase(it);
      continue;
    }
    if (it->second >= end) it->second -= end - begin;
    ++it;
  }
}

}  // namespace ratiokit

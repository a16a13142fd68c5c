// Where the sections of an INI text's table of lines begin, by name: a hash index that
// IniText builds at its first look-up and keeps as lines come and go, so that finding a
// section does not pass every line of a file of thousands of sections. A key is then
// looked for among its section's lines alone.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace ratiokit {

// INI names match without regard to the case of ASCII letters.
inline bool SameIniName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && lower(a[i]) != lower(b[i])) return false;
  return true;
}
struct IniNameHash {
  std::size_t operator()(std::string_view name) const;
};
struct IniNameEqual {
  bool operator()(std::string_view a, std::string_view b) const { return SameIniName(a, b); }
};

class IniIndex {
 public:
  void Clear() { headers_.clear(); }
  // The header of a section whose name has IniNameHash `hash` is line `line`.
  void Add(std::size_t hash, std::size_t line) { headers_.emplace(hash, line); }

  // The first header line of a section whose name has that hash. Names that differ may
  // share a hash: `named(line)` tells whether the header at `line` carries the name.
  template <typename Named>
  std::optional<std::size_t> First(std::size_t hash, Named named) const {
    std::optional<std::size_t> first;
    const auto [begin, end] = headers_.equal_range(hash);
    for (auto it = begin; it != end; ++it)
      if ((!first || it->second < *first) && named(it->second)) first = it->second;
    return first;
  }

  // A line came in at `at`: every line from there on moves down one.
  void Inserted(std::size_t at);
  // Lines [begin, end) went.
  void Erased(std::size_t begin, std::size_t end);

 private:
  std::unordered_multimap<std::size_t, std::size_t> headers_;
};

}  // namespace ratiokit

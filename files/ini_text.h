// The text of an INI file as a table of its lines, read and changed the way Windows'
// private-profile functions do it, without touching the disk. The text is split once; a
// change touches only its own lines, and the text joined back keeps every other byte.
// CR LF, LF and a CR on its own each end a line. A look-up costs the same in a file of
// thousands of sections as in one of two: past a few dozen lines, a hash index of the
// sections is built at the first look-up and kept up to date by every change.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/ini_index.h"

namespace ratiokit {

class IniText {
 public:
  IniText() = default;
  explicit IniText(std::string text);
  explicit IniText(std::string_view text) : IniText(std::string(text)) {}
  explicit IniText(const char* text) : IniText(std::string(text)) {}

  // The value of `key` in the first section of that name (names match without regard to
  // case; blanks around the value and a pair of quotes around it are dropped); nullopt
  // when the section or the key is absent.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  // True when the text holds a section of that name, keys or not.
  bool HasSection(std::string_view section) const;
  // The names of the sections in the order they come, each name once (as it is spelt
  // where it first comes, since only that section counts).
  std::vector<std::string> Sections() const;

  // Sets `key` to `value`: an existing key is changed where it stands, a new key goes after
  // the last line of its section that is not blank, a new section goes to the end. New lines
  // use the line end the text already uses (CR LF for a text without any).
  void Set(std::string_view section, std::string_view key, std::string_view value);
  // Removes the line of `key`; false when there is no such key.
  bool Remove(std::string_view section, std::string_view key);
  // Removes the first section of that name: its header and every line up to the next
  // section; for the last section, the blank lines before it too. False when there is none.
  bool RemoveSection(std::string_view section);

  // The whole text, lines and line ends as they stand now.
  std::string Text() const;

 private:
  enum class Kind : unsigned char { Blank, Section, Key, Comment, Other };
  enum class End : unsigned char { None, Cr, Lf, CrLf };

  // Where a line's content, a section's or a key's name and a key's value lie in bytes_.
  struct Span {
    std::size_t begin = 0;
    std::size_t size = 0;
  };
  struct Line {
    Span content;
    Span name;
    Span value;
    Kind kind = Kind::Other;
    End end = End::None;
  };

  // Where a key is.
  struct Place {
    std::optional<std::size_t> section;  // the section's header line
    std::optional<std::size_t> key;      // the key's line
  };

  // The line of bytes_ at `content`, read for its kind, name and value.
  Line Read(Span content, End end) const;
  std::string_view Text(Span span) const;
  // Only the first section of a name counts, and in it the first key of a name.
  Place Locate(std::string_view section, std::string_view key) const;
  std::optional<std::size_t> FirstSection(std::string_view section) const;
  // Where a new key of the section at `header` goes after: its last line that is not blank.
  std::size_t LastLineOf(std::size_t header) const;
  End NewLineEnd() const;
  Line Added(std::string_view content, End end);
  // A CR alone before an empty line of LF is one CR LF: what a fresh split finds there.
  void JoinCrLf(std::size_t at);

  // Every change of the table goes through these two, which keep the index.
  void Insert(std::size_t at, const Line& line);
  void Erase(std::size_t begin, std::size_t end);
  const IniIndex& Index() const;

  // The text as split, then the content of every line changed or added since.
  std::string bytes_;
  std::vector<Line> lines_;
  // Built at the first look-up in a text of more lines than this.
  static constexpr std::size_t kLinesWithoutIndex = 64;
  mutable IniIndex index_;
  mutable bool indexed_ = false;
};

// A flag's text as a whole number, decimal or with "0x" hexadecimal: true when it is
// not zero; nullopt when the text is no whole number.
std::optional<bool> ParseIniFlag(std::string_view text);

}  // namespace ratiokit

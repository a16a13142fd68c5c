// The text of an INI file read and changed the way Windows' private-profile
// functions do it, without touching the disk. The layout around a change is kept.
// CR LF, LF and a CR on its own each end a line.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ratiokit {

// The value of `key` in the first `section` of `text` (names match without regard
// to case; blanks around the value and a pair of quotes around it are dropped);
// nullopt when the section or the key is absent.
std::optional<std::string> FindIniValue(std::string_view text, std::string_view section,
                                        std::string_view key);

// True when `text` holds a section of that name (without regard to case), keys or not.
bool HasIniSection(std::string_view text, std::string_view section);

// Where every value of a text stands, as FindIniValue finds it, so that many look-ups cost
// one pass over the text. It holds offsets: look up in the text it was made from.
class IniIndex {
 public:
  explicit IniIndex(std::string_view text);
  std::optional<std::string> Find(std::string_view text, std::string_view section,
                                  std::string_view key) const;

 private:
  struct Span {
    std::size_t begin;
    std::size_t size;
  };
  struct Entry {
    // What the names look like (NamesTag): most entries are passed over on one comparison.
    std::uint64_t names;
    Span section;
    Span key;
    Span value;
  };
  std::vector<Entry> entries_;
};

// `text` with `key` set to `value`: an existing key is changed where it stands, a
// new key goes after the last line of its section that is not blank, a new section
// goes to the end. New lines use the line end the text already uses (CR LF for a
// text without any).
std::string WithIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value);

// The same two changes made to `text` itself; RemoveIniKey is false when there is no such key.
void SetIniValue(std::string& text, std::string_view section, std::string_view key,
                 std::string_view value);
bool RemoveIniKey(std::string& text, std::string_view section, std::string_view key);

// One change to a key of a section: a new value, or (without one) the key's removal.
struct IniEdit {
  std::string_view key;
  std::optional<std::string_view> value;
};

// The edits made to `text` in their order, exactly as SetIniValue and RemoveIniKey make
// them one after another, all in `section`, at the cost of about one pass over the text.
void EditIniSection(std::string& text, std::string_view section, std::span<const IniEdit> edits);

// `text` without the line of `key`; nullopt when there is no such key.
std::optional<std::string> WithoutIniKey(std::string_view text, std::string_view section,
                                         std::string_view key);

// A flag's text as a whole number, decimal or with "0x" hexadecimal: true when it is
// not zero; nullopt when the text is no whole number.
std::optional<bool> ParseIniFlag(std::string_view text);

}  // namespace ratiokit

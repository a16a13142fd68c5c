#include "files/ini_text.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace ratiokit {

namespace {

struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;   // end of the content, before the line end
  std::size_t next = 0;  // after the line end
  bool Terminated() const { return next != end; }
};

class LineScanner {
 public:
  explicit LineScanner(std::string_view text)
      : text_(text), nextCr_(Find('\r', 0)), nextLf_(Find('\n', 0)) {}

  // CR LF, LF and a CR on its own each end a line.
  bool Next(Line& line) {
    if (pos_ >= text_.size()) return false;
    if (nextCr_ < pos_) nextCr_ = Find('\r', pos_);
    if (nextLf_ < pos_) nextLf_ = Find('\n', pos_);
    const std::size_t end = std::min(nextCr_, nextLf_);
    line.begin = pos_;
    if (end == std::string_view::npos) {
      line.end = line.next = text_.size();
    } else {
      line.end = end;
      line.next = end == nextCr_ && nextLf_ == end + 1 ? end + 2 : end + 1;
    }
    pos_ = line.next;
    return true;
  }

 private:
  // memchr: a settings file may be 100 MB of lines.
  std::size_t Find(char c, std::size_t from) const {
    const void* at = std::memchr(text_.data() + from, c, text_.size() - from);
    return at == nullptr ? std::string_view::npos
                         : static_cast<std::size_t>(static_cast<const char*>(at) - text_.data());
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t nextCr_;
  std::size_t nextLf_;
};

// Tables rather than chains of comparisons: every character of a settings file passes here.
struct CharTables {
  bool blank[256] = {};
  char lower[256] = {};
  constexpr CharTables() {
    for (int c = 0; c < 256; ++c)
      lower[c] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (const char c : {' ', '\t', '\r', '\v', '\f'}) blank[static_cast<unsigned char>(c)] = true;
  }
};
constexpr CharTables kChars;

bool IsBlank(char c) { return kChars.blank[static_cast<unsigned char>(c)]; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char Lower(char c) { return kChars.lower[static_cast<unsigned char>(c)]; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

enum class LineKind { Blank, Section, Key, Other };

struct ParsedLine {
  LineKind kind = LineKind::Other;
  std::string_view name;
  std::string_view value;
  std::size_t equals = 0;  // offset of the "=" in the content
};

ParsedLine Classify(std::string_view content) {
  ParsedLine parsed;
  const std::string_view trimmed = Trim(content);
  if (trimmed.empty()) {
    parsed.kind = LineKind::Blank;
  } else if (trimmed.front() == '[') {
    parsed.kind = LineKind::Section;
    const std::size_t close = trimmed.find(']');
    parsed.name = Trim(trimmed.substr(1, close == std::string_view::npos ? close : close - 1));
  } else if (trimmed.front() != ';') {
    const std::size_t equals = content.find('=');
    if (equals != std::string_view::npos) {
      parsed.kind = LineKind::Key;
      parsed.name = Trim(content.substr(0, equals));
      parsed.value = Trim(content.substr(equals + 1));
      parsed.equals = equals;
    }
  }
  return parsed;
}

// As Classify finds a section line, without the rest of its work.
bool StartsSection(std::string_view content) {
  for (const char c : content)
    if (!IsBlank(c)) return c == '[';
  return false;
}

// As Classify finds a line that is neither blank nor a section nor a key named `key`,
// without reading its value: in the section such a line only moves the place for a new key.
bool IsOtherLineThanKey(std::string_view content, std::string_view key) {
  std::size_t first = 0;
  while (first < content.size() && IsBlank(content[first])) ++first;
  if (first == content.size() || content[first] == '[') return false;
  // A key's name starts at the line's first character that is not blank.
  if (!key.empty() && Lower(content[first]) != Lower(key.front())) return true;
  if (content[first] == ';') return false;
  const std::size_t equals = content.find('=');
  return equals != std::string_view::npos && !SameName(Trim(content.substr(0, equals)), key);
}

struct KeyPlace {
  bool sectionFound = false;
  bool keyFound = false;
  Line keyLine;
  ParsedLine key;
  // Where a new key goes: after the last line of the section that is not blank.
  std::size_t insertAt = 0;
  bool insertAfterUnterminated = false;
};

// Only the first section of a name counts, as for Windows.
KeyPlace Locate(std::string_view text, std::string_view section, std::string_view key) {
  KeyPlace place;
  LineScanner scanner(text);
  Line line;
  bool inSection = false;
  while (scanner.Next(line)) {
    const std::string_view content(text.data() + line.begin, line.end - line.begin);
    // Before the section only a section line matters: most lines need no closer look.
    if (!inSection && !StartsSection(content)) continue;
    // In it, a key line of another name needs only its name read.
    if (inSection && IsOtherLineThanKey(content, key)) {
      place.insertAt = line.next;
      place.insertAfterUnterminated = !line.Terminated();
      continue;
    }
    const ParsedLine parsed = Classify(content);
    if (parsed.kind == LineKind::Section) {
      if (inSection) break;
      if (SameName(parsed.name, section)) {
        inSection = place.sectionFound = true;
        place.insertAt = line.next;
        place.insertAfterUnterminated = !line.Terminated();
      }
      continue;
    }
    if (!inSection || parsed.kind == LineKind::Blank) continue;
    place.insertAt = line.next;
    place.insertAfterUnterminated = !line.Terminated();
    if (parsed.kind == LineKind::Key && SameName(parsed.name, key)) {
      place.keyFound = true;
      place.keyLine = line;
      place.key = parsed;
      break;
    }
  }
  return place;
}

std::string_view LineEndOf(std::string_view text) {
  const std::size_t newline = text.find('\n');
  if (newline != std::string_view::npos && (newline == 0 || text[newline - 1] != '\r')) return "\n";
  return "\r\n";
}

bool EndsWithLineEnd(std::string_view text) {
  return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

bool LastLineBlank(std::string_view text) {
  LineScanner scanner(text);
  Line line;
  Line last;
  while (scanner.Next(line)) last = line;
  return Trim(text.substr(last.begin, last.end - last.begin)).empty();
}

std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

bool IsDigit(char c, bool hex) {
  if (c >= '0' && c <= '9') return true;
  return hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
}

}  // namespace

IniIndex::IniIndex(std::string_view text) {
  // Every key line holds a "=": one allocation, not a growing vector's.
  std::size_t equals = 0;
  for (std::size_t at = text.find('='); at != std::string_view::npos; at = text.find('=', at + 1))
    ++equals;
  entries_.reserve(equals);
  LineScanner scanner(text);
  Line line;
  // Only the first section of a name counts, and in it the first key of a name.
  std::vector<std::string_view> sectionsSeen;
  std::string_view section;
  bool counted = false;
  while (scanner.Next(line)) {
    const std::string_view content(text.data() + line.begin, line.end - line.begin);
    const ParsedLine parsed = Classify(content);
    if (parsed.kind == LineKind::Section) {
      section = parsed.name;
      counted = std::none_of(sectionsSeen.begin(), sectionsSeen.end(),
                             [&](std::string_view seen) { return SameName(seen, section); });
      if (counted) sectionsSeen.push_back(section);
    } else if (parsed.kind == LineKind::Key && counted) {
      const std::string_view value = Unquoted(parsed.value);
      const auto offset = [&](std::string_view part) {
        return Span{static_cast<std::size_t>(part.data() - text.data()), part.size()};
      };
      entries_.push_back({offset(section), offset(parsed.name), offset(value)});
    }
  }
}

std::optional<std::string> IniIndex::Find(std::string_view text, std::string_view section,
                                          std::string_view key) const {
  const auto part = [&](Span span) { return text.substr(span.begin, span.size); };
  for (const Entry& entry : entries_)
    if (SameName(part(entry.key), key) && SameName(part(entry.section), section))
      return std::string(part(entry.value));
  return std::nullopt;
}

std::optional<std::string> FindIniValue(std::string_view text, std::string_view section,
                                        std::string_view key) {
  const KeyPlace place = Locate(text, section, key);
  if (!place.keyFound) return std::nullopt;
  return std::string(Unquoted(place.key.value));
}

bool HasIniSection(std::string_view text, std::string_view section) {
  return Locate(text, section, {}).sectionFound;
}

void SetIniValue(std::string& text, std::string_view section, std::string_view key,
                 std::string_view value) {
  const KeyPlace place = Locate(text, section, key);
  const std::string_view lineEnd = LineEndOf(text);
  if (place.keyFound) {
    const std::string_view content =
        std::string_view(text).substr(place.keyLine.begin, place.keyLine.end - place.keyLine.begin);
    std::size_t keep = place.key.equals + 1;
    if (!value.empty())
      while (keep < content.size() && (content[keep] == ' ' || content[keep] == '\t')) ++keep;
    text.replace(place.keyLine.begin + keep, content.size() - keep, value);
  } else if (place.sectionFound) {
    std::string line;
    if (place.insertAfterUnterminated) line.append(lineEnd);
    line.append(key).append("=").append(value).append(lineEnd);
    text.insert(place.insertAt, line);
  } else {
    if (!text.empty()) {
      const bool blankBefore = LastLineBlank(text);
      if (!EndsWithLineEnd(text)) text.append(lineEnd);
      if (!blankBefore) text.append(lineEnd);
    }
    text.append("[").append(section).append("]").append(lineEnd);
    text.append(key).append("=").append(value).append(lineEnd);
  }
}

bool RemoveIniKey(std::string& text, std::string_view section, std::string_view key) {
  const KeyPlace place = Locate(text, section, key);
  if (!place.keyFound) return false;
  text.erase(place.keyLine.begin, place.keyLine.next - place.keyLine.begin);
  return true;
}

std::string WithIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value) {
  std::string out;
  out.reserve(text.size() + section.size() + key.size() + value.size() + 16);
  out.append(text);
  SetIniValue(out, section, key, value);
  return out;
}

std::optional<std::string> WithoutIniKey(std::string_view text, std::string_view section,
                                         std::string_view key) {
  std::string out(text);
  if (!RemoveIniKey(out, section, key)) return std::nullopt;
  return out;
}

std::optional<bool> ParseIniFlag(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  const bool hex = text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  if (hex) text.remove_prefix(2);
  if (text.empty()) return std::nullopt;
  bool nonZero = false;
  for (const char c : text) {
    if (!IsDigit(c, hex)) return std::nullopt;
    nonZero = nonZero || c != '0';
  }
  return nonZero;
}

}  // namespace ratiokit

#include "files/ini_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace ratiokit {

namespace {

struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;   // end of the content, before the line end
  std::size_t next = 0;  // after the line end
  bool Terminated() const { return next != end; }
};

// The first `c` in [begin, end), or nullptr.
const char* Find(const char* begin, const char* end, char c) {
  if (begin == end) return nullptr;
  return static_cast<const char*>(std::memchr(begin, c, static_cast<std::size_t>(end - begin)));
}

// Eight bytes as one number whose low byte is the first of them.
std::uint64_t LoadWord(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// The top bit of each byte of `word` that is a CR or an LF. Bytes above the first such byte
// may be marked wrongly, so only the lowest mark counts.
std::uint64_t LineEndBytes(std::uint64_t word) {
  constexpr std::uint64_t ones = 0x0101010101010101ull;
  constexpr std::uint64_t tops = 0x8080808080808080ull;
  const auto zeros = [](std::uint64_t x) { return (x - ones) & ~x & tops; };
  return zeros(word ^ (ones * '\n')) | zeros(word ^ (ones * '\r'));
}

// The line whose end is the CR or LF at `at`.
Line EndedAt(std::string_view text, std::size_t begin, std::size_t at) {
  const bool crLf = text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n';
  return {begin, at, at + (crLf ? 2 : 1)};
}

// The line that starts at `begin`; CR LF, LF and a CR on its own each end a line. Most lines
// are short: their end is looked for eight bytes at a time, with one test for both bytes.
// Beyond that it is looked for in growing pieces, so that a short line costs little in a text
// of a hundred megabytes with only one kind of line end (a settings file may be 100 MB of
// lines).
Line LineAt(std::string_view text, std::size_t begin) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  const std::size_t words = size - begin > 64 ? begin + 64 : size;
  std::size_t from = begin;
  for (; from + 8 <= words; from += 8)
    if (const std::uint64_t ends = LineEndBytes(LoadWord(data + from)))
      return EndedAt(text, begin, from + static_cast<std::size_t>(std::countr_zero(ends)) / 8);
  for (std::size_t piece = 256;; from += piece, piece *= 2) {
    const std::size_t to = size - from > piece ? from + piece : size;
    const char* const lf = Find(data + from, data + to, '\n');
    if (const char* const cr = Find(data + from, lf ? lf : data + to, '\r'))
      return EndedAt(text, begin, static_cast<std::size_t>(cr - data));
    if (lf) return EndedAt(text, begin, static_cast<std::size_t>(lf - data));
    if (to == size) return {begin, size, size};
  }
}

// Tables rather than chains of comparisons: every character of a settings file passes here.
struct CharTables {
  bool blank[256] = {};
  char lower[256] = {};
  bool lineEnd[256] = {};
  // What a key written as "key=value" cannot hold and still read back as that key.
  bool notInKey[256] = {};
  constexpr CharTables() {
    for (int c = 0; c < 256; ++c)
      lower[c] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (const char c : {' ', '\t', '\r', '\v', '\f'}) blank[static_cast<unsigned char>(c)] = true;
    for (const char c : {'\r', '\n'}) lineEnd[static_cast<unsigned char>(c)] = true;
    for (const char c : {'\r', '\n', '='}) notInKey[static_cast<unsigned char>(c)] = true;
  }
};
constexpr CharTables kChars;

bool IsBlank(char c) { return kChars.blank[static_cast<unsigned char>(c)]; }

char Lower(char c) { return kChars.lower[static_cast<unsigned char>(c)]; }

// The helpers below work on character pointers rather than on the views' members: every
// line of a file passes through them, and so their values stay in registers in the sanitizer
// builds too, not in checked stack slots.
std::string_view Between(const char* begin, const char* end) {
  return {begin, static_cast<std::size_t>(end - begin)};
}

const char* SkipBlanks(const char* at, const char* end) {
  while (at != end && IsBlank(*at)) ++at;
  return at;
}

const char* BackOverBlanks(const char* begin, const char* end) {
  while (end != begin && IsBlank(end[-1])) --end;
  return end;
}

std::string_view Trim(std::string_view s) {
  const char* const begin = SkipBlanks(s.data(), s.data() + s.size());
  return Between(begin, BackOverBlanks(begin, s.data() + s.size()));
}

// A few features of a section's and a key's name that SameName would find alike: their
// lengths and the key's first and last letters in lower case. Names that differ in them
// are told apart by one comparison; the rest go on to SameName.
std::uint64_t NamesTag(std::string_view section, std::string_view key) {
  const std::size_t size = key.size();
  const std::uint64_t sizes = (section.size() & 0xFFFF) << 48 | (size & 0xFFFF) << 32;
  if (size == 0) return sizes;
  const auto first = static_cast<unsigned char>(Lower(key.data()[0]));
  const auto last = static_cast<unsigned char>(Lower(key.data()[size - 1]));
  return sizes | std::uint64_t{first} << 8 | last;
}

bool SameName(std::string_view a, std::string_view b) {
  const std::size_t size = a.size();
  if (size != b.size()) return false;
  // Names are most often spelt alike: one comparison of the bytes settles those.
  if (size == 0 || std::memcmp(a.data(), b.data(), size) == 0) return true;
  for (std::size_t i = 0; i < size; ++i)
    if (Lower(a.data()[i]) != Lower(b.data()[i])) return false;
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
  const char* const begin = content.data();
  const char* const end = begin + content.size();
  const char* const first = SkipBlanks(begin, end);
  if (first == end) {
    parsed.kind = LineKind::Blank;
  } else if (*first == '[') {
    parsed.kind = LineKind::Section;
    const char* const close = Find(first + 1, end, ']');
    parsed.name = Trim(Between(first + 1, close ? close : end));
  } else if (*first != ';') {
    if (const char* const equals = Find(first, end, '=')) {
      parsed.kind = LineKind::Key;
      parsed.name = Between(first, BackOverBlanks(first, equals));
      parsed.value = Trim(Between(equals + 1, end));
      parsed.equals = static_cast<std::size_t>(equals - begin);
    }
  }
  return parsed;
}

// As Classify finds a line that is neither blank nor a section nor a key named `key`,
// without reading its value: in the section such a line only moves the place for a new key.
bool IsOtherLineThanKey(std::string_view content, std::string_view key) {
  const char* const end = content.data() + content.size();
  const char* const first = SkipBlanks(content.data(), end);
  if (first == end || *first == '[') return false;
  // A key's name starts at the line's first character that is not blank, and the line holds
  // the whole name.
  const std::size_t size = key.size();
  if (size != 0 && Lower(*first) != Lower(key.data()[0])) return true;
  if (*first == ';') return false;
  if (size != 0 && (static_cast<std::size_t>(end - first) < size ||
                    Lower(first[size - 1]) != Lower(key.data()[size - 1])))
    return true;
  const char* const equals = Find(first, end, '=');
  return equals && !SameName(Between(first, BackOverBlanks(first, equals)), key);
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

// The first line of `text` that is the section's header. Before it only section lines
// matter, and a section line holds a "[" with nothing but blanks before it on its line:
// the search goes from one "[" to the next, not line by line.
std::optional<Line> FindSectionLine(std::string_view text, std::string_view section) {
  const char* const data = text.data();
  const char* const end = data + text.size();
  for (const char* bracket = Find(data, end, '['); bracket; bracket = Find(bracket + 1, end, '[')) {
    const char* begin = bracket;
    while (begin != data && begin[-1] != '\r' && begin[-1] != '\n' && IsBlank(begin[-1])) --begin;
    if (begin != data && begin[-1] != '\r' && begin[-1] != '\n') continue;
    const Line line = LineAt(text, static_cast<std::size_t>(begin - data));
    if (SameName(Classify(Between(data + line.begin, data + line.end)).name, section)) return line;
    bracket = data + line.next - 1;
  }
  return std::nullopt;
}

// Only the first section of a name counts, as for Windows.
KeyPlace Locate(std::string_view text, std::string_view section, std::string_view key) {
  KeyPlace place;
  const std::optional<Line> header = FindSectionLine(text, section);
  if (!header) return place;
  place.sectionFound = true;
  place.insertAt = header->next;
  place.insertAfterUnterminated = !header->Terminated();
  for (std::size_t at = header->next; at < text.size();) {
    const Line line = LineAt(text, at);
    at = line.next;
    const std::string_view content(text.data() + line.begin, line.end - line.begin);
    // A key line of another name needs only its name read.
    if (IsOtherLineThanKey(content, key)) {
      place.insertAt = line.next;
      place.insertAfterUnterminated = !line.Terminated();
      continue;
    }
    const ParsedLine parsed = Classify(content);
    if (parsed.kind == LineKind::Section) break;
    if (parsed.kind == LineKind::Blank) continue;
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
  Line last;
  for (std::size_t at = 0; at < text.size(); at = last.next) last = LineAt(text, at);
  return Trim(text.substr(last.begin, last.end - last.begin)).empty();
}

std::string_view Unquoted(std::string_view value) {
  const std::size_t size = value.size();
  const char* const at = value.data();
  if (size >= 2 && (at[0] == '"' || at[0] == '\'') && at[size - 1] == at[0])
    return {at + 1, size - 2};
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
  // Only the first section of a name counts, and in it the first key of a name. A file has
  // a few sections: their names are kept in room made here, and only more of them allocate.
  std::array<std::string_view, 8> fewSeen;
  std::size_t seen = 0;
  std::vector<std::string_view> moreSeen;
  const auto seenBefore = [&](std::string_view name) {
    return std::any_of(fewSeen.begin(), fewSeen.begin() + static_cast<std::ptrdiff_t>(seen),
                       [&](std::string_view s) { return SameName(s, name); }) ||
           std::any_of(moreSeen.begin(), moreSeen.end(),
                       [&](std::string_view s) { return SameName(s, name); });
  };
  std::string_view section;
  bool counted = false;
  for (std::size_t at = 0; at < text.size();) {
    const Line line = LineAt(text, at);
    at = line.next;
    const std::string_view content(text.data() + line.begin, line.end - line.begin);
    const ParsedLine parsed = Classify(content);
    if (parsed.kind == LineKind::Section) {
      section = parsed.name;
      counted = !seenBefore(section);
      if (counted && seen < fewSeen.size())
        fewSeen[seen++] = section;
      else if (counted)
        moreSeen.push_back(section);
    } else if (parsed.kind == LineKind::Key && counted) {
      const std::string_view value = Unquoted(parsed.value);
      const auto offset = [&](std::string_view part) {
        return Span{static_cast<std::size_t>(part.data() - text.data()), part.size()};
      };
      entries_.push_back(
          {NamesTag(section, parsed.name), offset(section), offset(parsed.name), offset(value)});
    }
  }
}

std::optional<std::string> IniIndex::Find(std::string_view text, std::string_view section,
                                          std::string_view key) const {
  const char* const data = text.data();
  const auto part = [data](Span span) { return std::string_view(data + span.begin, span.size); };
  const std::uint64_t names = NamesTag(section, key);
  for (const Entry& entry : entries_)
    if (entry.names == names && SameName(part(entry.key), key) &&
        SameName(part(entry.section), section))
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

namespace {

// A line of the section an EditIniSection works on, as it stands after the edits so far:
// its content is `content`, `joint` and `tail` one after another (a kept head and an edit's
// value, or a key, "=" and its value), each from the text or from the edits.
struct SectionLine {
  std::string_view content;
  std::string_view joint;
  std::string_view tail;
  std::string_view end;
  bool blank = false;
  bool key = false;  // a key line named `name`
  std::string_view name;
  std::uint64_t tag = 0;  // NamesTag of the name
  std::size_t equals = 0;
};

// The first section of a name, its header line first, split into lines once.
struct SectionText {
  bool found = false;
  std::size_t begin = 0;  // where the header line starts
  std::size_t end = 0;    // where the next section line starts, or the text's end
  std::vector<SectionLine> lines;
};

// `room`: how many lines the edits may add.
SectionText FindSection(std::string_view text, std::string_view section, std::size_t room) {
  SectionText found;
  const std::optional<Line> header = FindSectionLine(text, section);
  if (!header) return found;
  found.lines.reserve(16 + room);
  found.found = true;
  found.begin = header->begin;
  found.end = text.size();
  SectionLine& headerLine = found.lines.emplace_back();
  headerLine.content = text.substr(header->begin, header->end - header->begin);
  headerLine.end = text.substr(header->end, header->next - header->end);
  for (std::size_t at = header->next; at < text.size();) {
    const Line line = LineAt(text, at);
    at = line.next;
    const std::string_view content(text.data() + line.begin, line.end - line.begin);
    const ParsedLine parsed = Classify(content);
    if (parsed.kind == LineKind::Section) {
      found.end = line.begin;
      break;
    }
    SectionLine& kept = found.lines.emplace_back();
    kept.content = content;
    kept.end = text.substr(line.end, line.next - line.end);
    kept.blank = parsed.kind == LineKind::Blank;
    kept.key = parsed.kind == LineKind::Key;
    kept.name = parsed.name;
    kept.tag = NamesTag({}, parsed.name);
    kept.equals = parsed.equals;
  }
  return found;
}

// A key the one-pass edit can take: a line "key=value" made of it reads back as that key.
// Keys and values are a few bytes: one look at each, through a table, costs less than a
// search for each byte they must not hold.
bool HoldsAny(std::string_view text, const bool (&marked)[256]) {
  for (const char c : text)
    if (marked[static_cast<unsigned char>(c)]) return true;
  return false;
}

bool HoldsLineEnd(std::string_view text) { return HoldsAny(text, kChars.lineEnd); }

bool PlainKey(std::string_view key) {
  const std::size_t size = key.size();
  if (size == 0) return false;
  const char first = key.data()[0];
  return !IsBlank(first) && !IsBlank(key.data()[size - 1]) && first != '[' && first != ';' &&
         !HoldsAny(key, kChars.notInKey);
}

// The line end LineEndOf would find in bytes given a piece at a time.
class LineEndSearch {
 public:
  // True once the first LF has been seen: later pieces change nothing.
  bool Add(std::string_view piece) {
    if (found_) return true;
    if (piece.empty()) return false;
    if (const void* at = std::memchr(piece.data(), '\n', piece.size())) {
      const auto newline = static_cast<std::size_t>(static_cast<const char*>(at) - piece.data());
      crBefore_ = newline > 0 ? piece[newline - 1] == '\r' : last_ == '\r';
      return found_ = true;
    }
    last_ = piece.back();
    return false;
  }
  std::string_view End() const { return found_ && !crBefore_ ? "\n" : "\r\n"; }

 private:
  bool found_ = false;
  bool crBefore_ = false;
  char last_ = '\0';  // the byte before the next piece, none at first
};

}  // namespace

void EditIniSection(std::string& text, std::string_view section, std::span<const IniEdit> edits) {
  // The keys' tags, in room on the stack for the usual few.
  std::array<std::uint64_t, 16> few;
  std::vector<std::uint64_t> many(edits.size() > few.size() ? edits.size() : 0);
  std::uint64_t* const tags = many.empty() ? few.data() : many.data();
  bool onePass = true;
  for (std::size_t i = 0; i < edits.size() && onePass; ++i) {
    onePass = PlainKey(edits[i].key) && (!edits[i].value || !HoldsLineEnd(*edits[i].value));
    tags[i] = NamesTag({}, edits[i].key);
    for (std::size_t j = 0; j < i && onePass; ++j)
      onePass = tags[j] != tags[i] || !SameName(edits[j].key, edits[i].key);
  }
  std::size_t next = 0;
  const auto oneByOne = [&] {
    for (; next < edits.size(); ++next) {
      if (edits[next].value)
        SetIniValue(text, section, edits[next].key, *edits[next].value);
      else
        RemoveIniKey(text, section, edits[next].key);
    }
  };
  if (!onePass) return oneByOne();

  // Until the section is there, a removal finds nothing and a new value makes the section.
  SectionText found = FindSection(text, section, edits.size());
  while (!found.found && next < edits.size()) {
    const IniEdit& edit = edits[next++];
    if (edit.value) {
      SetIniValue(text, section, edit.key, *edit.value);
      found = FindSection(text, section, edits.size() - next);
    }
  }
  if (next == edits.size()) return;

  std::vector<SectionLine>& lines = found.lines;
  const std::string_view whole(text);
  const std::string_view before = whole.substr(0, found.begin);
  const std::string_view after = whole.substr(found.end);
  // The text before the section stays as it is: most often its first LF decides.
  LineEndSearch searchBefore;
  const bool decidedBefore = searchBefore.Add(before);
  const auto lineEnd = [&] {
    if (decidedBefore) return searchBefore.End();
    LineEndSearch search = searchBefore;
    for (const SectionLine& line : lines)
      if (search.Add(line.content) || search.Add(line.joint) || search.Add(line.tail) ||
          search.Add(line.end))
        return search.End();
    search.Add(after);
    return search.End();
  };
  const auto keyLine = [&](std::string_view key, std::uint64_t tag) {
    for (std::size_t i = 1; i < lines.size(); ++i)
      if (lines[i].key && lines[i].tag == tag && SameName(lines[i].name, key)) return i;
    return std::size_t{0};
  };

  for (; next < edits.size(); ++next) {
    const IniEdit& edit = edits[next];
    const std::size_t at = keyLine(edit.key, tags[next]);
    if (at != 0 && edit.value) {
      // The value replaces what follows "=", as SetIniValue replaces it.
      const std::string_view content = lines[at].content;
      std::size_t keep = lines[at].equals + 1;
      if (!edit.value->empty())
        while (keep < content.size() && (content[keep] == ' ' || content[keep] == '\t')) ++keep;
      lines[at].content = content.substr(0, keep);
      lines[at].tail = *edit.value;
    } else if (edit.value) {
      // A new key goes after the section's last line that is not blank.
      std::size_t last = lines.size() - 1;
      while (lines[last].blank) --last;
      const std::string_view end = lineEnd();
      if (lines[last].end.empty()) lines[last].end = end;
      SectionLine line;
      line.content = edit.key;
      line.joint = "=";
      line.tail = *edit.value;
      line.end = end;
      line.key = true;
      line.name = edit.key;
      line.tag = tags[next];
      line.equals = edit.key.size();
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(last) + 1, line);
    } else if (at != 0) {
      // Without the line, a CR before it and an LF after it are one CR LF, and the empty
      // line that LF ended is gone, as a scan of the shorter text finds it.
      const SectionLine* following = at + 1 < lines.size() ? &lines[at + 1] : nullptr;
      const bool joins = lines[at - 1].end == "\r" && following && following->content.empty() &&
                         following->joint.empty() && following->tail.empty() &&
                         following->end == "\n";
      if (joins) {
        lines[at - 1].end = "\r\n";
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at) + 1);
      }
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }

  std::size_t size = before.size() + after.size();
  for (const SectionLine& line : lines)
    size += line.content.size() + line.joint.size() + line.tail.size() + line.end.size();
  std::string edited(size, '\0');
  char* out = edited.data();
  const auto put = [&out](std::string_view piece) {
    if (piece.empty()) return;
    std::memcpy(out, piece.data(), piece.size());
    out += piece.size();
  };
  put(before);
  for (const SectionLine& line : lines) {
    put(line.content);
    put(line.joint);
    put(line.tail);
    put(line.end);
  }
  put(after);
  text = std::move(edited);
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

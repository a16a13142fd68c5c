#include "files/ini_text.h"

#include <algorithm>
#include <unordered_set>

namespace ratiokit {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool HoldsLineEnd(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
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

IniText::IniText(std::string text) : bytes_(std::move(text)) {
  const std::string_view all = bytes_;
  lines_.reserve(static_cast<std::size_t>(std::count(all.begin(), all.end(), '\n')) + 1);
  for (std::size_t at = 0; at < all.size();) {
    std::size_t stop = at;
    while (stop < all.size() && all[stop] != '\r' && all[stop] != '\n') ++stop;
    const Span content{at, stop - at};
    End end = End::None;
    at = stop;
    if (at < all.size() && all[at] == '\n') {
      end = End::Lf;
      at += 1;
    } else if (at < all.size()) {
      const bool crLf = at + 1 < all.size() && all[at + 1] == '\n';
      end = crLf ? End::CrLf : End::Cr;
      at += crLf ? 2 : 1;
    }
    lines_.push_back(Read(content, end));
  }
}

std::string_view IniText::Text(Span span) const {
  return std::string_view(bytes_).substr(span.begin, span.size);
}

IniText::Line IniText::Read(Span content, End end) const {
  Line line{content, {}, {}, Kind::Other, end};
  const std::string_view text = Text(content);
  const auto spanOf = [&](std::string_view part) {
    return Span{content.begin + static_cast<std::size_t>(part.data() - text.data()), part.size()};
  };
  const std::string_view trimmed = Trim(text);
  if (trimmed.empty()) {
    line.kind = Kind::Blank;
  } else if (trimmed.front() == '[') {
    line.kind = Kind::Section;
    const std::string_view inside = trimmed.substr(1);
    line.name = spanOf(Trim(inside.substr(0, inside.find(']'))));
  } else if (trimmed.front() == ';') {
    line.kind = Kind::Comment;
  } else if (const std::size_t equals = text.find('='); equals != std::string_view::npos) {
    line.kind = Kind::Key;
    line.name = spanOf(Trim(text.substr(0, equals)));
    line.value = spanOf(Trim(text.substr(equals + 1)));
  }
  return line;
}

const IniIndex& IniText::Index() const {
  if (!indexed_) {
    index_.Clear();
    for (std::size_t at = 0; at < lines_.size(); ++at)
      if (lines_[at].kind == Kind::Section) index_.Add(IniNameHash()(Text(lines_[at].name)), at);
    indexed_ = true;
  }
  return index_;
}

std::optional<std::size_t> IniText::FirstSection(std::string_view section) const {
  const auto named = [&](std::size_t at) { return SameIniName(Text(lines_[at].name), section); };
  // Passing the few lines of a settings file costs less than hashing the name.
  if (!indexed_ && lines_.size() <= kLinesWithoutIndex) {
    for (std::size_t at = 0; at < lines_.size(); ++at)
      if (lines_[at].kind == Kind::Section && named(at)) return at;
    return std::nullopt;
  }
  return Index().First(IniNameHash()(section), named);
}

IniText::Place IniText::Locate(std::string_view section, std::string_view key) const {
  Place place;
  place.section = FirstSection(section);
  if (!place.section) return place;
  for (std::size_t at = *place.section + 1; at < lines_.size(); ++at) {
    const Line& line = lines_[at];
    if (line.kind == Kind::Section) break;
    if (line.kind == Kind::Key && SameIniName(Text(line.name), key)) {
      place.key = at;
      break;
    }
  }
  return place;
}

std::size_t IniText::LastLineOf(std::size_t header) const {
  std::size_t last = header;
  for (std::size_t at = header + 1; at < lines_.size() && lines_[at].kind != Kind::Section; ++at)
    if (lines_[at].kind != Kind::Blank) last = at;
  return last;
}

void IniText::Insert(std::size_t at, const Line& line) {
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), line);
  if (!indexed_) return;
  if (at + 1 != lines_.size()) index_.Inserted(at);
  if (line.kind == Kind::Section) index_.Add(IniNameHash()(Text(line.name)), at);
}

void IniText::Erase(std::size_t begin, std::size_t end) {
  const auto first = lines_.begin() + static_cast<std::ptrdiff_t>(begin);
  const auto stop = lines_.begin() + static_cast<std::ptrdiff_t>(end);
  const bool headers =
      std::any_of(first, stop, [](const Line& line) { return line.kind == Kind::Section; });
  const bool last = end == lines_.size();
  lines_.erase(first, stop);
  if (indexed_ && (headers || !last)) index_.Erased(begin, end);
}

std::optional<std::string> IniText::Find(std::string_view section, std::string_view key) const {
  const Place place = Locate(section, key);
  if (!place.key) return std::nullopt;
  return std::string(Unquoted(Text(lines_[*place.key].value)));
}

bool IniText::HasSection(std::string_view section) const {
  return FirstSection(section).has_value();
}

std::vector<std::string> IniText::Sections() const {
  std::vector<std::string> names;
  std::unordered_set<std::string_view, IniNameHash, IniNameEqual> seen;
  for (const Line& line : lines_) {
    if (line.kind != Kind::Section) continue;
    const std::string_view name = Text(line.name);
    if (seen.insert(name).second) names.emplace_back(name);
  }
  return names;
}

// The text's first LF decides: alone, or after a CR.
IniText::End IniText::NewLineEnd() const {
  for (const Line& line : lines_)
    if (line.end == End::Lf || line.end == End::CrLf) return line.end;
  return End::CrLf;
}

IniText::Line IniText::Added(std::string_view content, End end) {
  const Span span{bytes_.size(), content.size()};
  bytes_.append(content);
  return Read(span, end);
}

void IniText::JoinCrLf(std::size_t at) {
  if (at + 1 >= lines_.size() || lines_[at].end != End::Cr) return;
  const Line& next = lines_[at + 1];
  if (next.content.size != 0 || next.end != End::Lf) return;
  lines_[at].end = End::CrLf;
  Erase(at + 1, at + 2);
}

void IniText::Set(std::string_view section, std::string_view key, std::string_view value) {
  const Place place = Locate(section, key);
  const End end = NewLineEnd();
  const std::string keyLine = std::string(key) + "=" + std::string(value);
  if (place.key) {
    // The value replaces what follows "=", and the blanks after it when there is a value.
    Line& line = lines_[*place.key];
    const std::string_view content = Text(line.content);
    std::size_t keep = content.find('=') + 1;
    if (!value.empty())
      while (keep < content.size() && (content[keep] == ' ' || content[keep] == '\t')) ++keep;
    const std::string changed = std::string(content.substr(0, keep)) + std::string(value);
    line = Added(changed, line.end);
  } else if (place.section) {
    const std::size_t after = LastLineOf(*place.section);
    if (lines_[after].end == End::None) lines_[after].end = end;
    Insert(after + 1, Added(keyLine, end));
  } else {
    if (!lines_.empty()) {
      const bool blankBefore = lines_.back().kind == Kind::Blank;
      if (lines_.back().end == End::None) lines_.back().end = end;
      if (!blankBefore) {
        Insert(lines_.size(), Added({}, end));
        JoinCrLf(lines_.size() - 2);
      }
    }
    Insert(lines_.size(), Added("[" + std::string(section) + "]", end));
    Insert(lines_.size(), Added(keyLine, end));
  }
  // A line end inside a name or a value makes more lines than the table holds: split again.
  if (HoldsLineEnd(section) || HoldsLineEnd(key) || HoldsLineEnd(value)) *this = IniText(Text());
}

bool IniText::Remove(std::string_view section, std::string_view key) {
  const Place place = Locate(section, key);
  if (!place.key) return false;
  Erase(*place.key, *place.key + 1);
  // The section's header line is before the key's.
  JoinCrLf(*place.key - 1);
  return true;
}

bool IniText::RemoveSection(std::string_view section) {
  const std::optional<std::size_t> header = FirstSection(section);
  if (!header) return false;
  std::size_t begin = *header;
  std::size_t end = begin + 1;
  while (end < lines_.size() && lines_[end].kind != Kind::Section) ++end;
  if (end == lines_.size()) {
    while (begin > 0 && lines_[begin - 1].kind == Kind::Blank) --begin;
    // The line before keeps its end, as the last line of a text written here has one.
  }
  Erase(begin, end);
  if (begin > 0) JoinCrLf(begin - 1);
  return true;
}

std::string IniText::Text() const {
  static constexpr std::string_view kEnds[] = {"", "\r", "\n", "\r\n"};
  std::size_t size = 0;
  for (const Line& line : lines_)
    size += line.content.size + kEnds[static_cast<int>(line.end)].size();
  std::string text;
  text.reserve(size);
  for (const Line& line : lines_)
    text.append(Text(line.content)).append(kEnds[static_cast<int>(line.end)]);
  return text;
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

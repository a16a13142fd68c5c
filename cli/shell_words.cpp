#include "cli/shell_words.h"

namespace ratiokit {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

ShellWords SplitShellWords(std::string_view line) {
  ShellWords result;
  std::string word;
  // A word may be empty ('' or ""), so being in one is not the same as holding characters.
  bool inWord = false;
  const auto endWord = [&] {
    if (inWord) result.words.push_back(std::move(word));
    word.clear();
    inWord = false;
  };
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (IsBlank(c)) {
      endWord();
    } else if (c == '#' && !inWord) {
      break;
    } else if (c == '\\') {
      inWord = true;
      word += i + 1 < line.size() ? line[++i] : '\\';
    } else if (c == '\'') {
      inWord = true;
      const std::size_t close = line.find('\'', i + 1);
      if (close == std::string_view::npos) return {{}, "a ' is not closed"};
      word.append(line.substr(i + 1, close - i - 1));
      i = close;
    } else if (c == '"') {
      inWord = true;
      for (++i;; ++i) {
        if (i == line.size()) return {{}, "a \" is not closed"};
        if (line[i] == '"') break;
        if (line[i] == '\\' && i + 1 < line.size() &&
            std::string_view("$`\"\\").find(line[i + 1]) != std::string_view::npos) {
          ++i;
        }
        word += line[i];
      }
    } else {
      inWord = true;
      word += c;
    }
  }
  endWord();
  return result;
}

}  // namespace ratiokit

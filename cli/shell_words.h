// Splitting a batch line into words as a POSIX shell does, without any expansion:
// blanks separate words, quotes and backslashes keep characters together.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ratiokit {

struct ShellWords {
  std::vector<std::string> words;
  // Empty when the line split cleanly, else why not ("a ' is not closed").
  std::string error;
};

// Single quotes keep everything up to the next one; double quotes keep everything but
// let a backslash escape $ ` " and \; outside quotes a backslash keeps the next character
// (a last backslash stays itself). An unquoted # that starts a word starts a comment.
// $, *, ~, |, ; and the like are ordinary characters: nothing is expanded or run.
ShellWords SplitShellWords(std::string_view line);

}  // namespace ratiokit

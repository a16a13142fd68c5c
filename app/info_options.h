// The window's --help and --version, answered before any QApplication exists, so that
// they print and exit without a window and without a display.
#pragma once

#include <optional>
#include <string>

namespace ratiokit {

// Exactly "--help" or "--version" as the first argument gives its text in `out` and the
// exit status. Anything else gives nullopt and the window starts, where only a test
// switch in first place counts. A string rather than a stream: the program then needs no
// iostreams, whose start-up every run would pay for.
std::optional<int> AnswerInfoOption(int argc, const char* const* argv, std::string& out);

}  // namespace ratiokit

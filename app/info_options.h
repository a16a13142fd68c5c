// The window's --help and --version, answered before any QApplication exists, so that
// they print and exit without a window and without a display.
#pragma once

#include <optional>
#include <ostream>

namespace ratiokit {

// Exactly "--help" or "--version" as the first argument prints its text to `out` and gives
// the exit status. Anything else gives nullopt and the window starts, where only a test
// switch in first place counts.
std::optional<int> AnswerInfoOption(int argc, const char* const* argv, std::ostream& out);

}  // namespace ratiokit

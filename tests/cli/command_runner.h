// Runs ratiokit-report in the test process and keeps what it wrote.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/report_command.h"

namespace ratiokit::testing {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

inline Outcome Command(const std::vector<std::string>& args, const std::string& stdinText = {}) {
  std::ostringstream out, err;
  std::istringstream in(stdinText);
  const int status = RunReportCommand(args, out, err, in);
  return {status, out.str(), err.str()};
}

// The lines of `text`, each without its line end.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace ratiokit::testing

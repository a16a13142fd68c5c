// A main form for the report writers, filled in as a user would.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/form_view.h"
#include "calc/main_form_logic.h"
#include "calc/numeric_field.h"
#include "testsupport/form_driver.h"

namespace ratiokit::test {

class ReportForm {
 public:
  // The inputs of the -test1 switch, in metric units.
  void EnterTest1() { testing::TypeTest1(form); }

  NullFormView view;
  MainFormLogic form{view};
};

// Splits file bytes at CR LF; a line end missing after the last line, or a lone CR or LF,
// leaves its bytes in the lines, where a comparison shows it.
inline std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace ratiokit::test

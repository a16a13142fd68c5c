#include "export/report_writer.h"

#include <cstddef>

#include "export/report_header.h"
#include "settings/safe_write.h"

namespace ratiokit {

void WriteReport(TextSink& sink, MainFormLogic& form) {
  WriteReportHeader(sink, form);
  const std::size_t count =
      form.ResultLineCount > 0 ? static_cast<std::size_t>(form.ResultLineCount) : 0;
  for (std::size_t i = 0; i < count && i < form.ResultLines.size(); ++i) {
    sink.Append("    ");
    sink.Append(form.ResultLines[i]);
    sink.EndLine();
  }
}

std::string ReportFileBytes(MainFormLogic& form) {
  StringSink sink;
  WriteReport(sink, form);
  return sink.Bytes();
}

bool SaveReport(const std::string& path, MainFormLogic& form, std::string& reason) {
  return SafeWriteFile(path, ReportFileBytes(form), reason);
}

}  // namespace ratiokit

#include "export/report_writer.h"

#include <string>

#include "export/report_header.h"

namespace ratiokit {

void WriteReport(TextSink& sink, const MainFormLogic& form) {
  WriteReportHeader(sink, form);
  for (const std::string& line : form.ResultLines()) {
    sink.Append("    ");
    sink.Append(line);
    sink.EndLine();
  }
}

std::string ReportFileBytes(const MainFormLogic& form) {
  StringSink sink;
  WriteReport(sink, form);
  return sink.Bytes();
}

std::string ReportText(const MainFormLogic& form) {
  StringSink sink("\n");
  WriteReport(sink, form);
  return sink.Bytes();
}

IoResult<> SaveReport(const std::string& path, const MainFormLogic& form, FileSystem& files) {
  return files.WriteFile(path, ReportFileBytes(form));
}

}  // namespace ratiokit

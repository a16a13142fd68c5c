// The whole report as Save and Print write it, and the Save body.
#pragma once

#include <string>

#include "calc/main_form_logic.h"
#include "export/text_sink.h"
#include "files/file_system.h"
#include "files/io_result.h"

namespace ratiokit {

// The header, then every line of the current report indented by four blanks.
void WriteReport(TextSink& sink, const MainFormLogic& form);

// The exact bytes of a saved report file.
std::string ReportFileBytes(const MainFormLogic& form);
// The same lines with LF line ends: what Copy Report puts on the clipboard.
std::string ReportText(const MainFormLogic& form);

// Writes the report file at `path` through the safe write: on failure any existing file stays
// as it was.
IoResult<> SaveReport(const std::string& path, const MainFormLogic& form,
                      FileSystem& files = RealFileSystem());

}  // namespace ratiokit

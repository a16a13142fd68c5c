// The header block that restates the inputs above a saved or printed report.
#pragma once

#include "calc/main_form_logic.h"
#include "export/text_sink.h"

namespace ratiokit {

// Writes the 15 lines of the header, 16 when the RPM of peak power is given. Reads the inputs
// as they stand now, not as the last Calculate saw them.
void WriteReportHeader(TextSink& sink, const MainFormLogic& form);

}  // namespace ratiokit

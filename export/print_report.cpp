#include "export/print_report.h"

#include <QPainter>
#include <QPrinter>

#include "calc/arithmetic_fault.h"
#include "calc/main_form_logic.h"
#include "export/printer_sink.h"
#include "export/report_writer.h"

namespace ratiokit {

void PrintReport(QPrinter& printer, const MainFormLogic& form, const QFont& font) {
  printer.setDocName(QString::fromLatin1(kPrintJobTitle));
  QPainter painter;
  if (!painter.begin(&printer)) throw UncheckedError("The printer could not start the print job");
  try {
    PrinterSink sink(printer, painter, font);
    WriteReport(sink, form);
  } catch (...) {
    printer.abort();
    painter.end();
    throw;
  }
  const bool ended = painter.end();
  if (!ended || printer.printerState() == QPrinter::Error)
    throw UncheckedError("The printer could not finish the print job");
}

}  // namespace ratiokit

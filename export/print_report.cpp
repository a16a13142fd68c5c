#include "export/print_report.h"

#include <QString>

#include "export/print_module.h"
#include "export/printer_sink.h"
#include "export/report_writer.h"

namespace ratiokit {

void PrintReport(QPrinter& printer, const MainFormLogic& form, const QFont& font) {
  PrintModule().runJob(printer, QString::fromLatin1(kPrintJobTitle),
                       [&form, &font](QPagedPaintDevice& device, QPainter& painter, const QRectF&) {
                         PrinterSink sink(device, painter, font);
                         WriteReport(sink, form);
                       });
}

}  // namespace ratiokit

// The print module itself: the only code that touches Qt PrintSupport.
#include <QDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "calc/arithmetic_fault.h"
#include "export/print_module.h"

namespace ratiokit {
namespace {

void WithPrinter(bool landscape, const std::function<void(QPrinter&)>& use) {
  QPrinter printer;
  if (landscape) printer.setPageOrientation(QPageLayout::Landscape);
  use(printer);
}

bool ChoosePrinter(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

void RunJob(QPrinter& printer, const QString& title, const PagePainter& paint) {
  printer.setDocName(title);
  QPainter painter;
  if (!painter.begin(&printer)) throw UncheckedError("The printer could not start the print job");
  try {
    paint(printer, painter, printer.pageRect(QPrinter::DevicePixel));
  } catch (...) {
    printer.abort();
    painter.end();
    throw;
  }
  const bool ended = painter.end();
  if (!ended || printer.printerState() == QPrinter::Error)
    throw UncheckedError("The printer could not finish the print job");
}

void WithPreview(QWidget* parent, const std::function<void(QPrinter&)>& paint,
                 const std::function<void(QDialog&)>& show) {
  QPrinter printer;
  QPrintPreviewDialog preview(&printer, parent);
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                   [&paint](QPrinter* target) { paint(*target); });
  show(preview);
}

constexpr PrintModuleApi kApi{kPrintModuleVersion, WithPrinter, ChoosePrinter, RunJob, WithPreview};

}  // namespace
}  // namespace ratiokit

extern "C" __attribute__((visibility("default"))) const ratiokit::PrintModuleApi*
ratiokit_print_module() {
  return &ratiokit::kApi;
}

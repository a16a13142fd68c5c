#include "app/print_dialog.h"

#include "export/print_module.h"

namespace ratiokit {

bool QtPrintDialog::Choose(QWidget* parent, QPrinter& printer) {
  return PrintModule().choosePrinter(parent, printer);
}

}  // namespace ratiokit

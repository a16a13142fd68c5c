#include "app/print_dialog.h"

#include <QPrintDialog>

namespace ratiokit {

bool QtPrintDialog::Choose(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace ratiokit

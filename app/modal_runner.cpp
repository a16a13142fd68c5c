#include "app/modal_runner.h"

#include <QDialog>

namespace ratiokit {

void QtModalRunner::Run(QDialog& dialog) { dialog.exec(); }

}  // namespace ratiokit

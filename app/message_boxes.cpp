#include "app/message_boxes.h"

#include <QMessageBox>

namespace ratiokit {

void MessageBoxes::ShowWarning(QWidget* parent, const QString& text) {
  Show(parent, BoxIcon::Warning, QStringLiteral("Warning"), text);
}

void MessageBoxes::ShowError(QWidget* parent, const QString& message) {
  Show(parent, BoxIcon::Critical, QStringLiteral("RatioKit"), message + QLatin1Char('.'));
}

void QtMessageBoxes::Show(QWidget* parent, BoxIcon icon, const QString& title,
                          const QString& text) {
  QMessageBox box(icon == BoxIcon::Warning ? QMessageBox::Warning : QMessageBox::Critical, title,
                  text, QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace ratiokit

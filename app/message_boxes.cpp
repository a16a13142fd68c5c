#include "app/message_boxes.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace ratiokit {

void MessageBoxes::ShowWarning(QWidget* parent, const QString& text) {
  Show(parent, BoxIcon::Warning, QStringLiteral("Warning"), text);
}

void MessageBoxes::ShowError(QWidget* parent, const QString& message) {
  Show(parent, BoxIcon::Critical, QStringLiteral("RatioKit"), message + QLatin1Char('.'));
}

void MessageBoxes::ShowInformation(QWidget* parent, const QString& text) {
  Show(parent, BoxIcon::Information, QStringLiteral("RatioKit"), text);
}

void QtMessageBoxes::Show(QWidget* parent, BoxIcon icon, const QString& title,
                          const QString& text) {
  const QMessageBox::Icon shown = icon == BoxIcon::Warning    ? QMessageBox::Warning
                                  : icon == BoxIcon::Critical ? QMessageBox::Critical
                                                              : QMessageBox::Information;
  QMessageBox box(shown, title, text, QMessageBox::Ok, parent);
  box.exec();
}

SaveChoice QtMessageBoxes::AskToSave(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("RatioKit"), text,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  // Qt's own texts have no access letters here, and every other choice in the window has.
  box.button(QMessageBox::Save)->setText(QStringLiteral("&Save"));
  box.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("&Cancel"));
  switch (box.exec()) {
    case QMessageBox::Save:
      return SaveChoice::Save;
    case QMessageBox::Discard:
      return SaveChoice::Discard;
    default:
      return SaveChoice::Cancel;
  }
}

}  // namespace ratiokit

/*
 * Runs Qt's file dialogs modally: each call builds a dialog from the options, waits for the user
 * and returns the first selected path, or nothing.
 */
#include "app/file_dialogs.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace ratiokit {

std::optional<QString> QtSaveFileDialog::ChooseFile(QWidget* parent,
                                                    const SaveDialogOptions& options) {
  QFileDialog dialog(parent, options.title, options.folder, options.filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // filterSelected comes only when the user picks a type, so the suffix in force until then is set
  // here.
  dialog.setDefaultSuffix(options.defaultSuffix);
  // With a choice of file types, a name typed without a suffix takes the chosen type's.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog](const QString& filter) {
                     // The first "*.name" in the filter counts: "PNG image (*.png)" gives png. A
                     // filter without one, such as "All files (*)", leaves the suffix as it was.
                     static const QRegularExpression kSuffix(QStringLiteral("\\*\\.(\\w+)"));
                     const QRegularExpressionMatch match = kSuffix.match(filter);
                     if (match.hasMatch()) dialog.setDefaultSuffix(match.captured(1));
                   });
  dialog.selectFile(options.initialName);
  dialog.setSizeGripEnabled(true);
  // An accepted dialog with no file counts as cancelled, which also keeps constFirst() off an
  // empty list.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtOpenFileDialog::ChooseFile(QWidget* parent,
                                                    const OpenDialogOptions& options) {
  QFileDialog dialog(parent, options.title, options.folder, options.filter);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setSizeGripEnabled(true);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

}  // namespace ratiokit

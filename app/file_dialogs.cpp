#include "app/file_dialogs.h"

#include <QFileDialog>

namespace ratiokit {

std::optional<QString> QtSaveFileDialog::ChooseFile(QWidget* parent,
                                                    const SaveDialogOptions& options) {
  QFileDialog dialog(parent, options.title, options.folder, options.filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(options.defaultSuffix);
  dialog.selectFile(options.initialName);
  dialog.setSizeGripEnabled(true);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

}  // namespace ratiokit

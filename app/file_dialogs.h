// The save and open dialogs behind small interfaces, so that tests hand in the chosen file.
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace ratiokit {

struct SaveDialogOptions {
  QString title;
  // A bare name is taken in `folder`; a path names its own folder.
  QString initialName;
  QString defaultSuffix;
  QString filter;
  QString folder;
};

class SaveFileDialog {
 public:
  virtual ~SaveFileDialog() = default;
  // The chosen file, or nothing when the user cancels. Asks before overwriting.
  virtual std::optional<QString> ChooseFile(QWidget* parent, const SaveDialogOptions& options) = 0;
};

class QtSaveFileDialog : public SaveFileDialog {
 public:
  std::optional<QString> ChooseFile(QWidget* parent, const SaveDialogOptions& options) override;
};

struct OpenDialogOptions {
  QString title;
  QString filter;
  QString folder;
};

class OpenFileDialog {
 public:
  virtual ~OpenFileDialog() = default;
  // An existing file the user chose, or nothing when the user cancels.
  virtual std::optional<QString> ChooseFile(QWidget* parent, const OpenDialogOptions& options) = 0;
};

class QtOpenFileDialog : public OpenFileDialog {
 public:
  std::optional<QString> ChooseFile(QWidget* parent, const OpenDialogOptions& options) override;
};

}  // namespace ratiokit

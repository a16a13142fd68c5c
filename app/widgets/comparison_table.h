// The comparison of the current setup with B as fixed-pitch text under the gear chart:
// read-only, selectable and copyable like the results view, or one line saying why there
// is no table.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace ratiokit {

class ComparisonTable : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit ComparisonTable(QWidget* parent = nullptr);

  // The table's lines, or a single line of message.
  void ShowLines(const QStringList& lines);
  // The text as shown, one line each, LF line ends: what Copy Table puts on the clipboard.
  QString Text() const { return toPlainText(); }
  // Puts the whole text on the clipboard.
  void CopyTable() const;

  QSize sizeHint() const override;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace ratiokit

// The engine's curve as a table a spreadsheet user knows: type into a cell and Enter moves
// down (past the last row a new one starts), Tab moves across, Ctrl++ or Insert adds a row
// above, Ctrl+- removes the rows selected, Delete empties the cells selected, Ctrl+V pastes
// a block of two columns at the cell, Ctrl+C copies the cells selected. It is a view of the
// curve's rows in a CarEditor, which checks every edit.
#pragma once

#include <QTableWidget>

namespace ratiokit {

class CarEditor;

class CurveTable : public QTableWidget {
  Q_OBJECT

 public:
  CurveTable(CarEditor& editor, QWidget* parent = nullptr);

  // The editor's rows shown again, and the value column's heading in its unit.
  void Sync();
  // Pastes `text` at the current cell, as Ctrl+V does with the clipboard's.
  void PasteText(const QString& text);
  void InsertRowAbove();
  void RemoveSelectedRows();

 signals:
  // An edit reached the editor.
  void curveEdited();
  // A cell's text as it is being typed, before its edit is left.
  void cellTyped(int row, int column, const QString& text);
  // A cell's edit ended, taken or not.
  void editClosed();

 protected:
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  void CellEdited(QTableWidgetItem* item);
  void ClearSelectedCells();
  void CopySelectedCells();

  CarEditor& editor_;
  bool syncing_ = false;
};

}  // namespace ratiokit

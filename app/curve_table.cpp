#include "app/curve_table.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <algorithm>
#include <set>

#include "car/car_editor.h"

namespace ratiokit {
namespace {

// The cells' editor tells each key typed, so that the chart can follow the typing.
class TypingDelegate : public QStyledItemDelegate {
 public:
  explicit TypingDelegate(CurveTable& table) : QStyledItemDelegate(&table), table_(table) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      QObject::connect(line, &QLineEdit::textEdited, &table_,
                       [this, row = index.row(), column = index.column()](const QString& text) {
                         emit table_.cellTyped(row, column, text);
                       });
    }
    return editor;
  }

 private:
  CurveTable& table_;
};

}  // namespace

CurveTable::CurveTable(CarEditor& editor, QWidget* parent)
    : QTableWidget(0, 2, parent), editor_(editor) {
  setObjectName(QStringLiteral("CurveTable"));
  setAccessibleName(QStringLiteral("Engine curve"));
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setTabKeyNavigation(true);
  verticalHeader()->setDefaultSectionSize(22);
  horizontalHeader()->setStretchLastSection(true);
  setMinimumWidth(220);
  setItemDelegate(new TypingDelegate(*this));
  connect(this, &QTableWidget::itemChanged, this, &CurveTable::CellEdited);
  Sync();
}

void CurveTable::Sync() {
  syncing_ = true;
  const QString value =
      editor_.Kind() == CurveKind::Torque ? QStringLiteral("Torque") : QStringLiteral("Power");
  setHorizontalHeaderLabels(
      {QStringLiteral("RPM"),
       QStringLiteral("%1 (%2)").arg(value, QString::fromStdString(editor_.ValueUnit()))});
  // One empty row after the points, where the next one is typed.
  setRowCount(editor_.RowCount() + 1);
  for (int row = 0; row < rowCount(); ++row) {
    for (int column = 0; column < 2; ++column) {
      auto* cell = new QTableWidgetItem(QString::fromStdString(editor_.Cell(row, column)));
      cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      setItem(row, column, cell);
    }
  }
  syncing_ = false;
}

void CurveTable::CellEdited(QTableWidgetItem* item) {
  if (syncing_) return;
  editor_.SetCell(item->row(), item->column(), item->text().toStdString());
  // A new last row keeps an empty one below it.
  if (item->row() == rowCount() - 1 && !item->text().trimmed().isEmpty()) {
    syncing_ = true;
    const int last = rowCount();
    insertRow(last);
    for (int column = 0; column < 2; ++column) {
      auto* cell = new QTableWidgetItem;
      cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      setItem(last, column, cell);
    }
    syncing_ = false;
  }
  emit curveEdited();
}

void CurveTable::PasteText(const QString& text) {
  const int row = std::max(0, currentRow());
  const int column = std::max(0, currentColumn());
  editor_.Paste(row, column, text.toStdString());
  Sync();
  setCurrentCell(row, column);
  emit curveEdited();
}

void CurveTable::InsertRowAbove() {
  const int row = std::max(0, currentRow());
  const int column = std::max(0, currentColumn());
  editor_.InsertRows(row, 1);
  Sync();
  setCurrentCell(row, column);
  emit curveEdited();
}

void CurveTable::RemoveSelectedRows() {
  // The rows of the selection the current cell is in, or that row alone.
  std::set<int> rows;
  const int current = currentRow();
  for (const QTableWidgetSelectionRange& range : selectedRanges()) {
    if (range.topRow() > current || range.bottomRow() < current) continue;
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) rows.insert(row);
  }
  if (rows.empty() && current >= 0) rows.insert(current);
  // From the bottom up, so that the rows above keep their numbers; a run of rows at once,
  // since the curve is read again after each removal.
  for (auto row = rows.rbegin(); row != rows.rend();) {
    const int last = *row;
    int first = last;
    while (++row != rows.rend() && *row == first - 1) --first;
    editor_.RemoveRows(first, last - first + 1);
  }
  const int at = rows.empty() ? 0 : *rows.begin();
  Sync();
  setCurrentCell(std::min(at, rowCount() - 1), std::max(0, currentColumn()));
  emit curveEdited();
}

void CurveTable::ClearSelectedCells() {
  const QList<QTableWidgetItem*> cells = selectedItems();
  for (QTableWidgetItem* cell : cells) editor_.SetCell(cell->row(), cell->column(), "");
  Sync();
  emit curveEdited();
}

void CurveTable::CopySelectedCells() {
  const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
  if (ranges.isEmpty()) return;
  const QTableWidgetSelectionRange& range = ranges.front();
  QString text;
  for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
    QStringList cells;
    for (int column = range.leftColumn(); column <= range.rightColumn(); ++column)
      cells << QString::fromStdString(editor_.Cell(row, column));
    text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
  }
  QApplication::clipboard()->setText(text);
}

bool CurveTable::focusNextPrevChild(bool next) {
  // Tab goes across the cells as in a spreadsheet, and on to the window's next control
  // past the last cell (Shift+Tab: before the first), so the keyboard is not kept in here.
  const QModelIndex at = currentIndex();
  const bool first = !at.isValid() || (at.row() == 0 && at.column() == 0);
  const bool last =
      !at.isValid() || (at.row() == rowCount() - 1 && at.column() == columnCount() - 1);
  if (next ? last : first) return QWidget::focusNextPrevChild(next);
  return QTableWidget::focusNextPrevChild(next);
}

void CurveTable::keyPressEvent(QKeyEvent* event) {
  const bool control = event->modifiers() & Qt::ControlModifier;
  // Ctrl+Tab leaves the table from any cell, as from a text that takes Tab itself.
  if (control && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
    QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab &&
                                !(event->modifiers() & Qt::ShiftModifier));
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Paste)) {
    PasteText(QApplication::clipboard()->text());
  } else if (event->matches(QKeySequence::Copy)) {
    CopySelectedCells();
  } else if (event->key() == Qt::Key_Insert ||
             (control && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal))) {
    InsertRowAbove();
  } else if (control && event->key() == Qt::Key_Minus) {
    RemoveSelectedRows();
  } else if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
    ClearSelectedCells();
  } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
             state() != QAbstractItemView::EditingState) {
    setCurrentCell(std::min(currentRow() + 1, rowCount() - 1), std::max(0, currentColumn()));
  } else {
    QTableWidget::keyPressEvent(event);
    return;
  }
  event->accept();
}

void CurveTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  const int row = currentRow();
  const int column = currentColumn();
  QTableWidget::closeEditor(editor, hint);
  emit editClosed();
  // Enter in a cell moves down, as in a spreadsheet.
  if (hint == QAbstractItemDelegate::SubmitModelCache)
    setCurrentCell(std::min(row + 1, rowCount() - 1), column);
}

}  // namespace ratiokit

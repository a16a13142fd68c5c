#include "app/widgets/comparison_table.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>

#include "app/widgets/fonts.h"

namespace ratiokit {

ComparisonTable::ComparisonTable(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("ComparisonTable"));
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setFont(TableFont(12));
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setAccessibleName(QStringLiteral("Comparison table"));
}

void ComparisonTable::ShowLines(const QStringList& lines) {
  setPlainText(lines.join(QLatin1Char('\n')));
}

void ComparisonTable::CopyTable() const { QApplication::clipboard()->setText(Text()); }

QSize ComparisonTable::sizeHint() const {
  // Wide enough for the table's 58 columns without a scroll bar.
  const QFontMetrics metrics(font());
  return {metrics.horizontalAdvance(QString(60, QLatin1Char('0'))) + 24,
          metrics.lineSpacing() * 12};
}

void ComparisonTable::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->addSeparator();
  menu->addAction(QStringLiteral("Copy &Table"), this, &ComparisonTable::CopyTable);
  menu->exec(event->globalPos());
  delete menu;
}

}  // namespace ratiokit

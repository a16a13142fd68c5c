#include "app/variants_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/tool_window.h"
#include "calc/main_form_logic.h"
#include "compare/variants.h"

namespace ratiokit {
namespace {

constexpr VariedInput kVaried[] = {VariedInput::FinalDrive, VariedInput::Tyre,
                                   VariedInput::RpmLimit};

}  // namespace

VariantsWindow::VariantsWindow(const MainFormLogic& logic, const CarInputs& car, QWidget* parent)
    : QMainWindow(parent), logic_(logic), car_(car) {
  setObjectName(QStringLiteral("VariantsWindow"));
  setWindowTitle(QString::fromLatin1(kVariantsTitle));
  what_ = new QComboBox(this);
  what_->setObjectName(QStringLiteral("VariedBox"));
  what_->addItems(
      {QStringLiteral("Final drive"), QStringLiteral("Tyre"), QStringLiteral("RPM limit")});
  auto* grid = new QGridLayout;
  for (int i = 0; i < kMaxVariants; ++i) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("VariantValue%1").arg(i + 1));
    edit->setAccessibleName(QStringLiteral("Value %1").arg(i + 1));
    auto* label = new QLabel(QStringLiteral("Value &%1:").arg(i + 1), this);
    label->setBuddy(edit);
    grid->addWidget(label, i / 3, i % 3 * 2);
    grid->addWidget(edit, i / 3, i % 3 * 2 + 1);
    values_[static_cast<std::size_t>(i)] = edit;
    connect(edit, &QLineEdit::returnPressed, this, &VariantsWindow::ShowClick);
  }
  auto* show = new QPushButton(QStringLiteral("&Show"), this);
  show->setObjectName(QStringLiteral("ShowButton"));
  show->setDefault(true);
  table_ = new QTableWidget(this);
  table_->setObjectName(QStringLiteral("VariantsTable"));
  table_->setAccessibleName(QStringLiteral("Variants side by side"));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Nothing to type here: Tab goes on to the next control, the arrows move in the table.
  table_->setTabKeyNavigation(false);
  problems_ = new QLabel(this);
  problems_->setObjectName(QStringLiteral("VariantProblems"));
  problems_->setWordWrap(true);
  problems_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* copyText = new QPushButton(QStringLiteral("Copy as Te&xt"), this);
  copyText->setObjectName(QStringLiteral("CopyTextButton"));
  auto* copyCsv = new QPushButton(QStringLiteral("Copy as &CSV"), this);
  copyCsv->setObjectName(QStringLiteral("CopyCsvButton"));
  auto* close = new QPushButton(QStringLiteral("C&lose"), this);

  auto* top = new QFormLayout;
  top->addRow(QStringLiteral("&Vary:"), what_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(copyText);
  buttons->addWidget(copyCsv);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* client = new QWidget(this);
  auto* layout = new QVBoxLayout(client);
  setCentralWidget(client);
  layout->addLayout(top);
  layout->addLayout(grid);
  auto* showRow = new QHBoxLayout;
  showRow->addStretch();
  showRow->addWidget(show);
  layout->addLayout(showRow);
  layout->addWidget(table_, 1);
  layout->addWidget(problems_);
  layout->addLayout(buttons);

  connect(show, &QPushButton::clicked, this, &VariantsWindow::ShowClick);
  connect(copyText, &QPushButton::clicked, this, &VariantsWindow::CopyTextClick);
  connect(copyCsv, &QPushButton::clicked, this, &VariantsWindow::CopyCsvClick);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  resize(760, 460);
}

void VariantsWindow::ShowBeside(const QWidget& mainWindow) {
  const QRect main = mainWindow.frameGeometry();
  ShowToolWindow(*this, mainWindow, QPoint(main.left() + 60, main.bottom() - height() / 2),
                 placed_);
}

void VariantsWindow::ShowClick() {
  std::vector<std::string> values;
  for (QLineEdit* edit : values_) values.push_back(edit->text().toStdString());
  const VariantRequest request = VariantsOf(kVaried[std::max(0, what_->currentIndex())], values);
  if (request.labels.empty()) {
    shown_.reset();
    Fill();
    problems_->setText(QStringLiteral("Type a value or more to compare."));
    return;
  }
  shown_ = RunVariants(logic_, car_, request);
  Fill();
}

void VariantsWindow::FormChanged() {
  if (shown_) ShowClick();
}

void VariantsWindow::Fill() {
  table_->clear();
  problems_->clear();
  if (!shown_) {
    table_->setRowCount(0);
    table_->setColumnCount(0);
    return;
  }
  const VariantTable& t = *shown_;
  table_->setColumnCount(static_cast<int>(t.labels.size()));
  table_->setRowCount(static_cast<int>(t.rows.size()));
  QStringList labels;
  for (const std::string& label : t.labels) labels << QString::fromStdString(label);
  table_->setHorizontalHeaderLabels(labels);
  QStringList names;
  for (std::size_t r = 0; r < t.rows.size(); ++r) {
    names << QString::fromStdString(t.rows[r].name);
    for (std::size_t c = 0; c < t.rows[r].values.size(); ++c) {
      const std::string& value = t.rows[r].values[c];
      auto* item = new QTableWidgetItem(QString::fromStdString(value.empty() ? "-" : value));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table_->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  table_->setVerticalHeaderLabels(names);
  table_->resizeColumnsToContents();
  QStringList problems;
  for (const std::string& problem : t.problems) problems << QString::fromStdString(problem);
  problems_->setText(problems.join(QLatin1Char('\n')));
}

QString VariantsWindow::Text() const {
  if (!shown_) return {};
  QString text;
  for (const std::string& line : VariantLines(*shown_))
    text += QString::fromStdString(line) + QLatin1Char('\n');
  return text;
}

void VariantsWindow::CopyTextClick() {
  if (shown_) QApplication::clipboard()->setText(Text());
}

void VariantsWindow::CopyCsvClick() {
  if (shown_) QApplication::clipboard()->setText(QString::fromStdString(VariantTableCsv(*shown_)));
}

}  // namespace ratiokit

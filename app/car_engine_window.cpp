#include "app/car_engine_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "app/car_chart_views.h"
#include "app/curve_table.h"
#include "app/leaving_line_edit.h"
#include "app/tool_window.h"
#include "app/widgets/text_colours.h"
#include "calc/main_form_logic.h"
#include "car/car_model.h"
#include "car/gearing.h"
#include "car/performance.h"
#include "files/file_system.h"

namespace ratiokit {
namespace {

// Each field's caption with its access letter, in the order of CarField.
constexpr std::array<const char*, 14> kCaptions = {"&Mass",
                                                   "Drag &coefficient",
                                                   "Fro&ntal area",
                                                   "Drag &area (CdA)",
                                                   "&Rolling resistance",
                                                   "Driveline &efficiency",
                                                   "A&ltitude",
                                                   "Tem&perature",
                                                   "&Grade",
                                                   "Mass fac&tor",
                                                   "Driven a&xle's share",
                                                   "Tyre fr&iction",
                                                   "S&hift time",
                                                   "La&unch RPM"};

// The refusals' dark red on a light palette, its light counterpart on a dark one.
const QColor kRefusalColour(0xA0, 0x10, 0x10);

}  // namespace

CarEngineWindow::CarEngineWindow(CarInputs& car, const MainFormLogic& logic, FormSeams seams,
                                 QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      car_(car),
      logic_(logic),
      seams_(seams),
      editor_(std::make_unique<CarEditor>(car, logic.MetricUnits())),
      importFolder_(QStringLiteral(".")) {
  setObjectName(QStringLiteral("CarEngineWindow"));
  setWindowTitle(QString::fromLatin1(kCarEngineTitle));
  setAttribute(Qt::WA_DeleteOnClose, false);

  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("CarEngineFileMenu"));
  QAction* import = file->addAction(QStringLiteral("&Import Curve..."));
  import->setObjectName(QStringLiteral("ImportCurveItem"));
  import->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  file->addSeparator();
  QAction* close = file->addAction(QStringLiteral("&Close"));
  close->setObjectName(QStringLiteral("CloseItem"));
  close->setShortcut(QKeySequence::Close);
  connect(import, &QAction::triggered, this, &CarEngineWindow::ImportCurveClick);
  connect(close, &QAction::triggered, this, &QWidget::close);

  auto* client = new QWidget(this);
  auto* layout = new QVBoxLayout(client);

  // The engine: what the curve gives, the table and the chart of it.
  auto* engine = new QGroupBox(QStringLiteral("Engine"), client);
  auto* engineLayout = new QHBoxLayout(engine);
  auto* curveColumn = new QVBoxLayout;
  auto* kinds = new QHBoxLayout;
  auto* kindLabel = new QLabel(QStringLiteral("Curve of:"), engine);
  torqueItem_ = new QRadioButton(QStringLiteral("T&orque"), engine);
  torqueItem_->setObjectName(QStringLiteral("TorqueItem"));
  powerItem_ = new QRadioButton(QStringLiteral("Po&wer"), engine);
  powerItem_->setObjectName(QStringLiteral("PowerItem"));
  auto* kindGroup = new QButtonGroup(engine);
  kindGroup->addButton(torqueItem_);
  kindGroup->addButton(powerItem_);
  kinds->addWidget(kindLabel);
  kinds->addWidget(torqueItem_);
  kinds->addWidget(powerItem_);
  kinds->addStretch();
  auto* tableLabel = new QLabel(QStringLiteral("Cur&ve (paste two columns, or File > Import "
                                               "Curve...):"),
                                engine);
  table_ = new CurveTable(*editor_, engine);
  tableLabel->setBuddy(table_);
  curveRefusal_ = new QLabel(engine);
  curveRefusal_->setObjectName(QStringLiteral("CurveRefusal"));
  curveRefusal_->setAccessibleName(QStringLiteral("Curve refusal"));
  curveRefusal_->setWordWrap(true);
  KeepTextColour(*curveRefusal_, kRefusalColour);
  curveColumn->addLayout(kinds);
  curveColumn->addWidget(tableLabel);
  curveColumn->addWidget(table_, 1);
  curveColumn->addWidget(curveRefusal_);
  curveView_ = new EngineCurveView(engine);
  engineLayout->addLayout(curveColumn);
  engineLayout->addWidget(curveView_, 1);
  layout->addWidget(engine, 1);

  auto* carBox = new QGroupBox(QStringLiteral("Car"), client);
  BuildFields(*carBox);
  layout->addWidget(carBox);
  setCentralWidget(client);

  for (const auto& [item, kind] :
       {std::pair(torqueItem_, CurveKind::Torque), std::pair(powerItem_, CurveKind::Power)}) {
    connect(item, &QRadioButton::clicked, this, [this, kind = kind] {
      editor_->SetKind(kind);
      // The heading names what the numbers now are.
      table_->Sync();
      SyncCurve();
      emit carChanged();
    });
  }
  connect(table_, &CurveTable::cellTyped, this, [this](int row, int column, const QString& text) {
    curveView_->SetCurve(editor_->Preview(row, column, text.toStdString()), editor_->Metric(),
                         logic_.RevEdit().AsInteger());
  });
  // An edit given up leaves the chart of the rows as they are.
  connect(table_, &CurveTable::editClosed, this, &CarEngineWindow::SyncCurve);
  connect(table_, &CurveTable::curveEdited, this, [this] {
    SyncCurve();
    emit carChanged();
  });
  resize(900, 760);
  SyncCurve();
  SyncFields();
}

CarEngineWindow::~CarEngineWindow() = default;

void CarEngineWindow::BuildFields(QWidget& parent) {
  auto* grid = new QGridLayout(&parent);
  const std::vector<CarFieldName>& names = CarFieldNames();
  const int perColumn = static_cast<int>((names.size() + 1) / 2);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const CarFieldName& name = names[i];
    const auto index = static_cast<std::size_t>(name.field);
    FieldRow& row = fields_[index];
    const int r = static_cast<int>(i) % perColumn;
    const int c = static_cast<int>(i) / perColumn * 4;
    auto* label = new QLabel(QString::fromLatin1(kCaptions[index]), &parent);
    row.edit = new LeavingLineEdit(&parent);
    row.edit->setObjectName(QStringLiteral("CarField%1").arg(index));
    row.edit->setAccessibleName(QString::fromLatin1(name.name));
    row.edit->setMaximumWidth(170);
    label->setBuddy(row.edit);
    row.unit = new QLabel(&parent);
    row.unit->setMinimumWidth(36);
    // Named, or assistive technology would read an empty label as its group's title.
    row.unit->setAccessibleName(QStringLiteral("%1 unit").arg(QString::fromLatin1(name.name)));
    row.refusal = new QLabel(&parent);
    row.refusal->setAccessibleName(
        QStringLiteral("%1 refusal").arg(QString::fromLatin1(name.name)));
    row.refusal->setWordWrap(true);
    row.refusal->setMinimumWidth(170);
    // Room for two lines from the start, so that a refusal moves no other control.
    row.refusal->setMinimumHeight(row.refusal->fontMetrics().lineSpacing() * 2);
    KeepTextColour(*row.refusal, kRefusalColour);
    grid->addWidget(label, r, c);
    grid->addWidget(row.edit, r, c + 1);
    grid->addWidget(row.unit, r, c + 2);
    grid->addWidget(row.refusal, r, c + 3);
    connect(row.edit, &LeavingLineEdit::left, this,
            [this, field = name.field] { FieldLeft(field); });
  }
  shiftAtLimit_ = new QCheckBox(QStringLiteral("&Shift at the RPM limit"), &parent);
  shiftAtLimit_->setObjectName(QStringLiteral("ShiftAtLimitBox"));
  shiftAtLimit_->setToolTip(
      QStringLiteral("Change up at the RPM limit instead of where the next gear pulls harder"));
  grid->addWidget(shiftAtLimit_, perColumn, 0, 1, 4);
  modelProblem_ = new QLabel(&parent);
  modelProblem_->setObjectName(QStringLiteral("ModelProblem"));
  modelProblem_->setAccessibleName(QStringLiteral("What keeps the car from running"));
  modelProblem_->setWordWrap(true);
  modelProblem_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  KeepTextColour(*modelProblem_, kRefusalColour);
  grid->addWidget(modelProblem_, perColumn + 1, 0, 1, 8);
  grid->setColumnStretch(3, 1);
  grid->setColumnStretch(7, 1);
  connect(shiftAtLimit_, &QCheckBox::toggled, this, [this](bool on) {
    if (on == editor_->ShiftAtLimit()) return;
    editor_->SetShiftAtLimit(on);
    SyncModelProblem();
    emit carChanged();
  });
}

LeavingLineEdit* CarEngineWindow::Field(CarField field) const {
  return fields_[static_cast<std::size_t>(field)].edit;
}

QLabel* CarEngineWindow::RefusalOf(CarField field) const {
  return fields_[static_cast<std::size_t>(field)].refusal;
}

void CarEngineWindow::ShowBeside(const QWidget& mainWindow) {
  const QRect main = mainWindow.frameGeometry();
  ShowToolWindow(*this, mainWindow, main.topLeft() + QPoint(40, 40), placed_);
}

void CarEngineWindow::ShowRefusal(QLabel& label, const std::string& refusal) {
  label.setText(QString::fromStdString(refusal));
  label.setAccessibleDescription(label.text());
}

void CarEngineWindow::FieldLeft(CarField field) {
  FieldRow& row = fields_[static_cast<std::size_t>(field)];
  const std::string before = editor_->Text(field);
  editor_->Leave(field, row.edit->text().toStdString());
  // A value taken may empty its rivals (the drag area, or its coefficient and area).
  SyncFields();
  if (editor_->Text(field) != before || !editor_->Refusal(field).empty()) emit carChanged();
}

void CarEngineWindow::SyncFields() {
  for (const CarFieldName& name : CarFieldNames()) {
    FieldRow& row = fields_[static_cast<std::size_t>(name.field)];
    const QString text = QString::fromStdString(editor_->Text(name.field));
    if (row.edit->text() != text) row.edit->setText(text);
    row.edit->setPlaceholderText(QString::fromStdString(editor_->Default(name.field)));
    // A long default is cut short in the field; the tooltip has the whole of it.
    row.edit->setToolTip(
        QStringLiteral("Empty: %1").arg(QString::fromStdString(editor_->Default(name.field))));
    row.unit->setText(QString::fromStdString(editor_->Unit(name.field)));
    ShowRefusal(*row.refusal, editor_->Refusal(name.field));
    row.edit->setAccessibleDescription(
        editor_->Refusal(name.field).empty()
            ? QStringLiteral("Empty: %1").arg(QString::fromStdString(editor_->Default(name.field)))
            : row.refusal->text());
  }
  shiftAtLimit_->setChecked(editor_->ShiftAtLimit());
  SyncModelProblem();
}

void CarEngineWindow::SyncCurve() {
  (editor_->Kind() == CurveKind::Torque ? torqueItem_ : powerItem_)->setChecked(true);
  ShowRefusal(*curveRefusal_, editor_->CurveRefusal());
  curveView_->SetCurve(editor_->Preview(), editor_->Metric(), logic_.RevEdit().AsInteger());
  SyncModelProblem();
}

void CarEngineWindow::SyncModelProblem() {
  // What keeps the model from running on values each taken alone (a drag coefficient
  // without its area, a launch below the curve), told where they are typed, as the
  // Performance window tells it: once there is a curve and a report to run it on.
  QString text;
  if (car_.curve && !logic_.Tables().Empty()) {
    const Gearing gearing = ReportGearing(logic_);
    std::variant<CarParameters, CarProblem> resolved = ResolveCar(car_, gearing);
    std::optional<CarProblem> problem;
    if (const auto* failed = std::get_if<CarProblem>(&resolved))
      problem = *failed;
    else
      problem = MoveOffProblem(CarModel(gearing, std::get<CarParameters>(resolved)));
    if (problem) text = QString::fromStdString(CarProblemText(*problem));
  }
  modelProblem_->setText(text);
  modelProblem_->setAccessibleDescription(text);
}

void CarEngineWindow::CarReplaced() {
  editor_->Reload(logic_.MetricUnits());
  table_->Sync();
  SyncCurve();
  SyncFields();
}

void CarEngineWindow::FormChanged() {
  if (editor_->Metric() != logic_.MetricUnits()) {
    editor_->SetMetric(logic_.MetricUnits());
    table_->Sync();
    SyncFields();
  }
  SyncCurve();
}

void CarEngineWindow::ImportCurveClick() {
  const std::optional<QString> chosen = seams_.openFile.ChooseFile(
      this, {QStringLiteral("Import Curve"), QStringLiteral("Curves (*.csv *.txt);;All files (*)"),
             importFolder_});
  if (chosen) ImportCurveFile(*chosen);
}

void CarEngineWindow::ImportCurveFile(const QString& path) {
  importFolder_ = QFileInfo(path).absolutePath();
  const std::string file = QFile::encodeName(path).toStdString();
  const IoResult<std::optional<std::string>> read =
      RealFileSystem().ReadFile(file, kMaxCurveFileBytes);
  std::string reason = read ? std::string() : read.Reason();
  if (read && !read.Value()) reason = "there is no such file";
  if (reason.empty()) reason = editor_->Import(*read.Value());
  if (!reason.empty()) {
    seams_.boxes.ShowError(
        this, QStringLiteral("Unable to import %1: %2").arg(path, QString::fromStdString(reason)));
    return;
  }
  table_->Sync();
  SyncCurve();
  emit carChanged();
}

}  // namespace ratiokit

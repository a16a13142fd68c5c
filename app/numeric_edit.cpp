#include "app/numeric_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace ratiokit {

namespace {

// Focus that leaves because the window was deactivated or a menu opened is not leaving the
// field: it comes back to the same field.
bool IsLeaving(Qt::FocusReason reason) {
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
         reason != Qt::MenuBarFocusReason;
}

}  // namespace

NumericEdit::NumericEdit(NumericField& model, QWidget* parent) : QLineEdit(parent), model_(&model) {
  setObjectName(QString::fromStdString(model.Name()));
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setReadOnly(model.ReadOnly);
  if (model.ReadOnly) setFocusPolicy(Qt::ClickFocus);
  setToolTipDuration(3000);
  model.OnDisplay = [this] { ShowModelText(); };
  ShowModelText();
  SyncHint();
}

NumericEdit::~NumericEdit() { Detach(); }

void NumericEdit::Detach() {
  if (model_ == nullptr) return;
  model_->OnDisplay = nullptr;
  model_ = nullptr;
}

void NumericEdit::Commit() {
  if (model_ != nullptr) model_->Leave();
}

void NumericEdit::SyncHint() {
  if (model_ != nullptr) setToolTip(QString::fromStdString(model_->Hint));
}

void NumericEdit::ShowModelText() {
  if (model_ == nullptr || showing_) return;
  const QString shown = QString::fromStdString(model_->Text());
  if (text() == shown) return;
  showing_ = true;
  if (isReadOnly()) {
    setText(shown);
  } else {
    // Replacing through the edit history keeps undo working across the model's changes.
    selectAll();
    insert(shown);
  }
  showing_ = false;
}

Caret NumericEdit::CurrentCaret() const {
  Caret caret;
  caret.position = cursorPosition();
  if (hasSelectedText()) {
    caret.selectionStart = selectionStart();
    caret.selectionLength = selectionLength();
  } else {
    caret.selectionStart = caret.position;
  }
  return caret;
}

void NumericEdit::ApplyCaret(const Caret& caret) {
  if (caret.selectionLength <= 0) {
    setCursorPosition(caret.position);
  } else if (caret.position == caret.selectionStart) {
    setSelection(caret.selectionStart + caret.selectionLength, -caret.selectionLength);
  } else {
    setSelection(caret.selectionStart, caret.selectionLength);
  }
}

void NumericEdit::TypeKey(QChar key) {
  Caret caret = CurrentCaret();
  if (key.unicode() > 0x7f || !model_->TypeChar(static_cast<char>(key.unicode()), caret)) {
    QApplication::beep();
    return;
  }
  ShowModelText();
  ApplyCaret(caret);
}

void NumericEdit::InsertThroughModel(const QString& inserted) {
  if (isReadOnly()) return;
  Caret caret = CurrentCaret();
  if (!model_->Insert(inserted.toStdString(), caret)) {
    QApplication::beep();
    return;
  }
  ShowModelText();
  ApplyCaret(caret);
}

template <typename Edit>
void NumericEdit::EditThroughModel(Edit edit) {
  if (model_ == nullptr || isReadOnly()) {
    edit();
    return;
  }
  const int position = cursorPosition();
  edit();
  const QString edited = text();
  if (model_ == nullptr || edited == QString::fromStdString(model_->Text())) return;
  if (!model_->UserEdit(edited.toStdString())) {
    QApplication::beep();
    showing_ = true;
    setText(QString::fromStdString(model_->Text()));
    setCursorPosition(position);
    showing_ = false;
  }
}

bool NumericEdit::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) SyncHint();
  return QLineEdit::event(e);
}

void NumericEdit::keyPressEvent(QKeyEvent* e) {
  if (model_ == nullptr) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  const int key = e->key();
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  if (mods == Qt::NoModifier &&
      (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down || key == Qt::Key_Up)) {
    focusNextPrevChild(key != Qt::Key_Up);
    e->accept();
    return;
  }
  if (key == Qt::Key_Escape) {
    e->ignore();
    return;
  }
  if (key == Qt::Key_F10 && mods == Qt::ShiftModifier) {
    OpenContextMenu(mapToGlobal(QPoint(0, 0)));
    e->accept();
    return;
  }
  if (key == Qt::Key_N && mods == Qt::ControlModifier) {
    if (!isReadOnly()) model_->Clear();
    e->accept();
    return;
  }
  if (e->matches(QKeySequence::Paste)) {
    InsertThroughModel(QGuiApplication::clipboard()->text());
    e->accept();
    return;
  }
  const QString typed = e->text();
  if (typed.size() == 1 && typed.at(0).isPrint() && !(mods & Qt::ControlModifier)) {
    if (mods & (Qt::AltModifier | Qt::MetaModifier)) {
      e->ignore();
    } else if (isReadOnly()) {
      QApplication::beep();
      e->accept();
    } else {
      TypeKey(typed.at(0));
      e->accept();
    }
    return;
  }
  EditThroughModel([&] { QLineEdit::keyPressEvent(e); });
}

void NumericEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  if (model_ != nullptr && IsLeaving(e->reason())) model_->Leave();
}

void NumericEdit::contextMenuEvent(QContextMenuEvent* e) {
  OpenContextMenu(e->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(QPoint(0, 0))
                                                             : e->globalPos());
  e->accept();
}

void NumericEdit::OpenContextMenu(const QPoint& globalPos) {
  if (gearSetMenu_ != nullptr) {
    gearSetMenu_->popup(globalPos);
    return;
  }
  QMenu* menu = CreateEditMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(globalPos);
}

QMenu* NumericEdit::CreateEditMenu() {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("EditMenu"));
  const bool editable = !isReadOnly() && model_ != nullptr;
  const bool selected = hasSelectedText();
  auto add = [menu](const QString& caption, QKeySequence::StandardKey key, bool enabled,
                    auto slot) {
    QAction* action = menu->addAction(caption + QLatin1Char('\t') +
                                      QKeySequence(key).toString(QKeySequence::NativeText));
    action->setEnabled(enabled);
    QObject::connect(action, &QAction::triggered, menu, slot);
  };
  if (editable) {
    add(tr("&Undo"), QKeySequence::Undo, isUndoAvailable(),
        [this] { EditThroughModel([this] { undo(); }); });
    add(tr("&Redo"), QKeySequence::Redo, isRedoAvailable(),
        [this] { EditThroughModel([this] { redo(); }); });
    menu->addSeparator();
    add(tr("Cu&t"), QKeySequence::Cut, selected, [this] { EditThroughModel([this] { cut(); }); });
  }
  add(tr("&Copy"), QKeySequence::Copy, selected, [this] { copy(); });
  if (editable) {
    add(tr("&Paste"), QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(),
        [this] { InsertThroughModel(QGuiApplication::clipboard()->text()); });
    add(tr("Delete"), QKeySequence::Delete, selected,
        [this] { EditThroughModel([this] { del(); }); });
  }
  menu->addSeparator();
  add(tr("Select All"), QKeySequence::SelectAll, !text().isEmpty(), [this] { selectAll(); });
  return menu;
}

void NumericEdit::mouseMoveEvent(QMouseEvent* e) {
  // A drag started here removes the moved text from this field when it is dropped elsewhere.
  EditThroughModel([&] { QLineEdit::mouseMoveEvent(e); });
}

void NumericEdit::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
      !isReadOnly() && model_ != nullptr) {
    deselect();
    InsertThroughModel(QGuiApplication::clipboard()->text(QClipboard::Selection));
    e->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(e);
}

void NumericEdit::dropEvent(QDropEvent* e) {
  if (e->source() == this || model_ == nullptr || isReadOnly()) {
    EditThroughModel([&] { QLineEdit::dropEvent(e); });
    return;
  }
  if (!e->mimeData()->hasText()) {
    e->ignore();
    return;
  }
  setCursorPosition(cursorPositionAt(e->position().toPoint()));
  InsertThroughModel(e->mimeData()->text());
  e->acceptProposedAction();
  setFocus(Qt::MouseFocusReason);
}

void NumericEdit::inputMethodEvent(QInputMethodEvent* e) {
  EditThroughModel([&] { QLineEdit::inputMethodEvent(e); });
}

}  // namespace ratiokit

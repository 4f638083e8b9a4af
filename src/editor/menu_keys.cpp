#include "editor/menu_keys.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

namespace {

// Gives a text view the keys it uses before a shared menu key can take them
// (Ctrl+C copies from the text; it does not copy a block of sectors).
class TTextViewKeys : public QObject {
 public:
  explicit TTextViewKeys(QObject* parent) : QObject(parent) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride && TextViewKey(*static_cast<QKeyEvent*>(event))) {
      event->accept();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

// Lets the window's menu keys through a box of the window that would take
// them as its own line-editing keys (Ctrl+U clears the line, Ctrl+K its end):
// the box keeps the keys an edit box has everywhere.
class TBoxMenuKeys : public QObject {
 public:
  TBoxMenuKeys(QWidget& window, QList<QAction*> actions) : QObject(&window), window_(&window), actions_(actions) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride || window_ == nullptr) return false;
    auto* box = qobject_cast<QWidget*>(watched);
    if (box == nullptr || box->window() != window_) return false;
    if (qobject_cast<QLineEdit*>(box) == nullptr && qobject_cast<QAbstractSpinBox*>(box) == nullptr) return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (EditBoxKey(key) || !MenuKey(key)) return false;
    // Not taken by the box: the menu key runs its command.
    event->ignore();
    return true;
  }

 private:
  static bool EditBoxKey(const QKeyEvent& key) {
    return key.matches(QKeySequence::Copy) || key.matches(QKeySequence::Cut) || key.matches(QKeySequence::Paste) ||
           key.matches(QKeySequence::SelectAll) || key.matches(QKeySequence::Undo) ||
           key.matches(QKeySequence::Redo);
  }
  bool MenuKey(const QKeyEvent& key) const {
    const QKeySequence pressed(key.keyCombination());
    for (const QAction* action : actions_) {
      if (action != nullptr && action->isEnabled() && action->shortcut() == pressed) return true;
    }
    return false;
  }

  QPointer<QWidget> window_;
  QList<QAction*> actions_;
};

}  // namespace

void MenuKeysOverBoxes(QWidget& window, const QList<QAction*>& actions)
{
  qApp->installEventFilter(new TBoxMenuKeys(window, actions));
}

bool TextViewKey(const QKeyEvent& key)
{
  if (key.matches(QKeySequence::Copy) || key.matches(QKeySequence::SelectAll)) return true;
  switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

void ShareMenuKeys(QWidget& window, const QList<QAction*>& actions)
{
  // An action's key works in every window the action is added to.
  for (QAction* action : actions) {
    if (action != nullptr && !action->shortcut().isEmpty()) window.addAction(action);
  }
  auto* keys = new TTextViewKeys(&window);
  for (QPlainTextEdit* view : window.findChildren<QPlainTextEdit*>()) view->installEventFilter(keys);
  for (QTextEdit* view : window.findChildren<QTextEdit*>()) view->installEventFilter(keys);
}

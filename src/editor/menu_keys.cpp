#include "editor/menu_keys.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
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

}  // namespace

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

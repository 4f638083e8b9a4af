// The main window's menu keys in the windows that stay open beside it: the
// status window after a build, the text viewer, the copied room list and
// the animated texture preview. A click into one of them gives it the
// keyboard; Ctrl+S, F10 and the other menu keys still run their commands.
#pragma once

#include <QList>

class QAction;
class QKeyEvent;
class QWidget;

// Adds every action with a key to the window, so that its key works while
// that window has the keyboard. The keys a read-only text view of the
// window uses itself (copying, selecting all, moving through the text) stay
// the text view's.
void ShareMenuKeys(QWidget& window, const QList<QAction*>& actions);

// Whether a read-only text view keeps the key for itself.
bool TextViewKey(const QKeyEvent& key);

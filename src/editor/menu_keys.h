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

// The window's menu keys win over the line-editing keys of its edit and
// spin boxes that an edit box of the window's first platform did not have
// (Ctrl+U, which would clear the box, is Undo): Ctrl+U undoes the last edit
// while the keyboard is still in a box typed into. The boxes keep copying,
// cutting, pasting, selecting all and their own undo and redo.
void MenuKeysOverBoxes(QWidget& window, const QList<QAction*>& actions);

// Whether a read-only text view keeps the key for itself.
bool TextViewKey(const QKeyEvent& key);

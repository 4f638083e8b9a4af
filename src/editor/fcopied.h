// The copied-room list (Edit > Copied Room List...): a tool window beside
// the main window, not modal, acting on whatever room is current when a
// button is pressed.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
class TControlRegistry;
class TRoomEditor;

class TFcopied : public QDialog {
 public:
  explicit TFcopied(TControlRegistry& registry, QWidget* parent = nullptr);

  // The room editing the buttons drive (set by the main window).
  TRoomEditor* Rooms = nullptr;
  // The list's lines from the stored rooms' names, the selection kept.
  void FillList();

  void SpeedButton1Click();  // Add New
  void SpeedButton2Click();  // Replace
  void SpeedButton3Click();  // Delete
  void SpeedButton4Click();  // Paste
  void SpeedButton5Click();  // OK

  QListWidget* ListBox1 = nullptr;
  QPushButton* SpeedButton1 = nullptr;
  QPushButton* SpeedButton2 = nullptr;
  QPushButton* SpeedButton3 = nullptr;
  QPushButton* SpeedButton4 = nullptr;
  QPushButton* SpeedButton5 = nullptr;
};

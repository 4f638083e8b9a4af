// The room dialog ("Add new room"; "Room Properties" while it edits a room).
// Created once and never reset: it keeps the values of its last use. The
// room commands show it through Show and read it back with Read.
#pragma once

#include <QDialog>
#include <QFrame>
#include <cstdint>
#include <functional>

#include "editor/rooms/room_dialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TControlRegistry;

// A colour box: shows its colour; a right click asks for another.
class TColourBox : public QFrame {
 public:
  explicit TColourBox(QWidget* parent);
  uint32_t Colour() const { return colour_; }  // 0x00BBGGRR
  void SetColour(uint32_t colour);
  std::function<void()> OnRightClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  uint32_t colour_ = kWhite;
};

class TFadd_rooms : public QDialog {
 public:
  TFadd_rooms(TControlRegistry& registry, QWidget* parent = nullptr);

  // The fields into the controls (each spin edit clamps what it is given),
  // the caption and whether "ReBuild" shows.
  void Show(const TRoomDialogFields& fields);
  // The controls into the fields.
  void Read(TRoomDialogFields& fields) const;
  // The colour picker a colour box's right click opens: true with the
  // chosen colour on OK.
  std::function<bool(uint32_t& colour)> PickColour;

  QGroupBox* GroupBox1 = nullptr;  // "Room Dimension"
  QSpinBox* SpinEdit1 = nullptr;   // Depth, inner sectors 1..18
  QSpinBox* SpinEdit2 = nullptr;   // Width, inner sectors 1..18
  QSpinBox* SpinEdit4 = nullptr;   // Height, 1..5
  QSpinBox* SpinEdit10 = nullptr;  // X-Position
  QSpinBox* SpinEdit3 = nullptr;   // Y-Position
  QSpinBox* SpinEdit11 = nullptr;  // Z-Position
  QLineEdit* Edit1 = nullptr;      // Room's Name
  QCheckBox* CheckBox1 = nullptr;  // Water
  QCheckBox* CheckBox2 = nullptr;  // Sky
  QCheckBox* CheckBox3 = nullptr;  // Outdoor
  QCheckBox* CheckBox4 = nullptr;  // Quicksand
  QSpinBox* SpinEdit5 = nullptr;   // ambient level
  QSpinBox* SpinEdit13 = nullptr;  // Lara's light
  QSpinBox* SpinEdit14 = nullptr;  // default spot light
  TColourBox* ColorBox1 = nullptr;
  TColourBox* ColorBox2 = nullptr;
  TColourBox* ColorBox3 = nullptr;
  QSpinBox* SpinEdit7 = nullptr;   // Water Scheme
  QSpinBox* SpinEdit12 = nullptr;  // Alternate Room
  QSpinBox* SpinEdit6 = nullptr;   // Alternate Group
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // CANCEL
  QCheckBox* CheckBox5 = nullptr;  // ReBuild

 protected:
  void showEvent(QShowEvent* event) override;
};

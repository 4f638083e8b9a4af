// The colour picker: a palette picture whose cells are picked with the left
// button, the picked colour with its channels, and the caller's colour,
// which a click picks again.
#pragma once

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <cstdint>
#include <functional>

class QFrame;
class QGroupBox;
class QPushButton;

// A picture or shape that reports presses to its window.
class TClickLabel : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void(Qt::MouseButton, int, int)> onPress;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

class TFpalette : public QDialog {
 public:
  explicit TFpalette(QWidget* parent = nullptr);

  // Colours as 0x00BBGGRR.
  uint32_t PickedColor() const { return picked_; }
  uint32_t OldColor() const { return old_; }
  void SetOldColor(uint32_t color);
  // Opens the picker for a colour: true with the picked colour in `color`
  // on OK; false (and `color` unchanged) on Cancel.
  bool Pick(uint32_t& color);

  void Image1MouseDown(Qt::MouseButton button, int x, int y);
  void Shape2MouseDown(Qt::MouseButton button);
  void Button1Click();
  void Button2Click();

  // The picture as shown (with the frame of the last pick).
  QImage ShownPicture() const { return shown_; }
  const QImage& PictureCopy() const { return copy_; }

  TClickLabel* Image1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  TClickLabel* Shape1 = nullptr;
  QLabel* Label1 = nullptr;
  TClickLabel* Shape2 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

 private:
  void SetPicked(uint32_t color);

  QImage copy_;   // the palette picture, kept for the run
  QImage shown_;  // what Image1 shows
  uint32_t picked_ = 0xFFFFFF;
  uint32_t old_ = 0xFFFFFF;
};

// The channels as the picker's label shows them: " r, g, b".
QString PaletteColorText(uint32_t color);
void FillShape(QLabel& shape, uint32_t color);

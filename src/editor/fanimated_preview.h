// The animated-texture preview window: the playing set, the frame selected
// in the frame list, the frame's attribute box and the 60 ms timer. What a
// tick and the attribute box do comes from the animated texture sets
// through the two hooks.
#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QGroupBox;
class QImage;
class QLabel;
class QTimer;
class TControlRegistry;

class TFAnimated_preview : public QDialog {
 public:
  explicit TFAnimated_preview(TControlRegistry& registry, QWidget* parent = nullptr);

  void Timer1Timer();
  void ComboBox2Change(int index);
  std::function<void()> OnTick;
  std::function<void(int attribute)> OnAttributeChange;

  // The pictures, stretched to 96 x 107.
  void ShowPreview(const QImage& image);
  void ShowCurrentFrame(const QImage& image);

  QGroupBox* GroupBox3 = nullptr;  // "Preview"
  QGroupBox* GroupBox2 = nullptr;  // "Current Frame"
  QLabel* Image2 = nullptr;        // the playing set
  QLabel* Image1 = nullptr;        // the selected frame
  QComboBox* ComboBox2 = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;   // FormShow: the timer on
  void hideEvent(QHideEvent* event) override;   // FormClose: the timer off
};

// The about box: the program's title above a picture, and OK.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TFAbout : public QDialog {
 public:
  explicit TFAbout(QWidget* parent = nullptr);
  void Button1Click();

  QLabel* Title = nullptr;
  QLabel* Image1 = nullptr;
  QPushButton* Button1 = nullptr;
};

// The camera-switch prompt of the trigger commands (camera, timer, zoom,
// once). Its controls come with the trigger editor.
#pragma once

#include <QDialog>

class TControlRegistry;

class Tfaux_dialog2 : public QDialog {
 public:
  explicit Tfaux_dialog2(TControlRegistry& registry, QWidget* parent = nullptr);
};

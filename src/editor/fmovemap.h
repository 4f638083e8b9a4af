// The "Move Map" dialog (Rooms > Move Map). Its controls come with the room
// editing.
#pragma once

#include <QDialog>

class TControlRegistry;

class Tfmovemap : public QDialog {
 public:
  explicit Tfmovemap(TControlRegistry& registry, QWidget* parent = nullptr);
};

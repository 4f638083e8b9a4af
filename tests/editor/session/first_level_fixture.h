// The first-level session through the real program: the game families it
// runs on and the driving that is its own.
#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <cstdint>

#include "program_fixture.h"

namespace session_test {

struct TFamily {
  const char* base;       // in the levels folder
  const char* extension;  // of the level built
  int32_t versionCode;
  // An object of the base level that is not the player, as the Objects
  // list names it, and its object id.
  const char* object;
  int16_t objectId;
};

// The first-level session's fixture: the program driven as in
// TProgramSession, with a real base level of one game family.
class TFirstLevelSession : public TProgramSession, public ::testing::WithParamInterface<TFamily> {
 protected:
  void SetUp() override;
  QString RunName() const override;

  // A right drag over the sector grid from one cell to another of the
  // current room (columns and rows counted from 1, the border ring
  // included), which selects that block.
  void GridBlock(int width, int depth, QPoint from, QPoint to);
  // Picks the line of the Objects list that names `object`: the name typed
  // into the list brings its line into sight, then a click on that line.
  void PickObject(const QString& object);

  QString base_;
};

}  // namespace session_test

// A project of two rooms of 6 columns by 5 rows (height 3) with a sector
// editor on the input road; picks are injected into the road's pick record.
#pragma once

#include <string>
#include <vector>

#include "editor/sector/editor_state.h"
#include "editor/sector/sector_editor.h"
#include "recording_input.h"

namespace sector_test {

class SectorTest : public input_test::InputTest {
 protected:
  SectorTest();

  tcuarto& Room(int r) { return project.Rooms[static_cast<size_t>(r)]; }
  tcuarto_sector& At(int room, int column, int row)
  {
    return Room(room).Sectors[static_cast<size_t>(column)][static_cast<size_t>(row)];
  }
  // A pick of a sector face.
  void PickFace(int room, int column, int row, bool upper = false, int faceKind = 4, int entry = 0);
  // The 3D view's block highlight over the rectangle (columns and rows as
  // dragged), shown or not.
  void Highlight(int c1, int r1, int c2, int r2, bool shown);
  std::vector<uint8_t> Payload() const;

  std::vector<std::string> messages;
  TSectorEditor editor{project, scene, *input, view, host};
};

}  // namespace sector_test

/*
 * Builds the two-room project, clears the undo record, installs the editor's handlers and collects
 * its messages. PickFace overwrites the input's pick record with a sector-face pick. Highlight
 * writes the current room layer's rectangle and the selected block. Payload encodes the whole
 * project so that tests compare it byte for byte.
 */
#include "sector_fixture.h"

#include "scene/project_payload.h"

namespace sector_test {

SectorTest::SectorTest()
{
  MakeRooms();
  ClearUndoRooms();
  editor.InstallHandlers();
  editor.Hooks.ShowMessage = [this](const std::string& text) { messages.push_back(text); };
}

void SectorTest::PickFace(int room, int column, int row, bool upper, int faceKind, int entry)
{
  input->PickResult = TPickTag{};
  input->PickResult.Kind = 1;
  input->PickResult.Room = static_cast<uint8_t>(room);
  input->PickResult.Column = static_cast<uint8_t>(column);
  input->PickResult.Row = static_cast<uint8_t>(row);
  input->PickResult.Upper = upper ? 1 : 0;
  input->PickResult.FaceKind = static_cast<uint8_t>(faceKind);
  input->PickResult.Entry = static_cast<uint8_t>(entry);
}

void SectorTest::Highlight(int c1, int r1, int c2, int r2, bool shown)
{
  // HighlightRect is stored row first as [r1, c1, r2, c2], while SelectedBlock keeps the column
  // first.
  Tvbuffer& layer = scene.Layers.Items[SceneLayer::CurrentRoom];
  layer.HighlightRect[0] = r1;
  layer.HighlightRect[1] = c1;
  layer.HighlightRect[2] = r2;
  layer.HighlightRect[3] = c2;
  layer.HighlightHit = shown;
  input->SelectedBlock = {c1, r1, c2, r2};
}

std::vector<uint8_t> SectorTest::Payload() const { return EncodeProjectPayload(project); }

}  // namespace sector_test

// Face texturing: the face address table, corner values, Texture Zero,
// picking, flip and rotation, the room-wide commands and the attributes.
#include <bit>
#include <limits>

#include "sector_fixture.h"

namespace sector_test {
namespace {

// Fixture that starts each test in Texturing mode with page 2 and the pixel rectangle 16,32 to
// 80,96 selected. With it, a plain apply writes texture 3, and each corner is stored as its pixel
// value divided by 256.
class TexturingTest : public SectorTest {
 protected:
  TexturingTest()
  {
    scene.Mode = EditorMode::Texturing;
    editor.CurrentTexturePage = 2;
    editor.CurrentTextureRect = TRect{16, 32, 80, 96};
  }
};

TEST_F(TexturingTest, TheFaceAddressTable)
{
  tcuarto_sector s;
  const struct {
    bool upper;
    int kind, entry;
    const tface_texture* face;
  } cases[] = {
      {false, 0, 0, &s.WallFaces[0]},  {false, 0, 5, &s.WallFaces[5]},   {false, 3, 2, &s.WallFaces[20]},
      {true, 0, 0, &s.WallFaces[24]},  {true, 2, 4, &s.WallFaces[40]},   {true, 3, 5, &s.WallFaces[47]},
      {false, 4, 0, &s.FloorFace},     {false, 4, 1, &s.FloorFace2},     {false, 4, 7, &s.FloorFace2},
      {true, 4, 0, &s.CeilingFace},    {true, 4, 3, &s.CeilingFace2},    {false, 5, 0, nullptr},
      {true, 9, 0, nullptr},           {false, 1, 6, nullptr},           {false, -1, 0, nullptr},
  };
  // Wall entries map to WallFaces[upper * 24 + kind * 6 + entry], e.g. upper kind 2 entry 4 gives
  // 24 + 12 + 4 = 40. Kind 4 is the floor or ceiling, taking its second face for any nonzero
  // entry. Kinds 5, 9 and -1 give nullptr, and so does entry 6 on wall kind 1.
  for (const auto& c : cases) EXPECT_EQ(FaceAt(s, c.upper, c.kind, c.entry), c.face) << c.kind << "/" << c.entry;
}

TEST_F(TexturingTest, AClickWritesTheSelectionWithSinglePrecisionCornersAndClearsFlipAndRotation)
{
  tcuarto_sector& s = At(1, 3, 3);
  s.CeilingFace2.Flip = 1;
  s.CeilingFace2.Rotation = 3;
  s.CeilingFace2.ObjectTexture = 77;
  const tface_texture ceilingBefore = s.CeilingFace;
  editor.AttributeItem = 2;
  editor.DoubleSide = true;
  // Upper kind 4 entry 1 addresses CeilingFace2, the only face this click may change.
  PickFace(1, 3, 3, true, 4, 1);
  editor.ClickApplyTexture();
  const tface_texture& f = s.CeilingFace2;
  // Page 2 is stored as texture 3: the stored number is the page plus one.
  EXPECT_EQ(f.Texture, 3);
  const float l = 16.0f / 256.0f, t = 32.0f / 256.0f, r = 80.0f / 256.0f, b = 96.0f / 256.0f;
  // Corners run top-left, top-right, bottom-right, bottom-left. Comparing bit patterns demands the
  // exact single-precision quotient, not a near value.
  const float expected[8] = {l, t, r, t, r, b, l, b};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(std::bit_cast<uint32_t>(f.UV[i].u), std::bit_cast<uint32_t>(expected[2 * i]));
    EXPECT_EQ(std::bit_cast<uint32_t>(f.UV[i].v), std::bit_cast<uint32_t>(expected[2 * i + 1]));
  }
  EXPECT_EQ(f.Flip, 0);
  EXPECT_EQ(f.Rotation, 0);
  // Item 2 with the double-side bit 0x80 set gives 128 + 2 = 130.
  EXPECT_EQ(f.Attributes, 130);
  EXPECT_EQ(f.ObjectTexture, 77);
  EXPECT_EQ(s.CeilingFace, ceilingBefore);
  // The click takes a snapshot of room 1 for undo and records the picked row.
  EXPECT_EQ(UndoRoomNumber, 1);
  EXPECT_EQ(input->LastPickRow, 3);
}

TEST_F(TexturingTest, TextureNumberRules)
{
  const struct {
    bool zero;
    int argument;
    uint16_t expected;
  } cases[] = {{false, -1, 3}, {true, -1, 9999}, {true, 5, 5}, {false, 0, 0}};
  for (const auto& c : cases) {
    editor.TextureZero = c.zero;
    // Wall kind 1 entry 0 is WallFaces[6]. An argument of -1 takes page + 1, or 9999 under Texture
    // Zero; any other argument is stored as given, even with Texture Zero on.
    editor.ApplyFaceTexture(1, 2, 2, false, 1, 0, c.argument);
    EXPECT_EQ(At(1, 2, 2).WallFaces[6].Texture, c.expected);
    EXPECT_EQ(At(1, 2, 2).WallFaces[6].UV[1].u, 80.0f / 256.0f);  // the rectangle is still stored
  }
}

TEST_F(TexturingTest, PickTakesPageRectangleAndAttributeButNotFlipOrRotation)
{
  tface_texture& f = At(1, 3, 3).FloorFace;
  f.Texture = 4;
  f.UV = {tuv{0.25f, 0.5f}, tuv{0.75f, 0.5f}, tuv{0.75f, 0.9999f}, tuv{0.25f, 0.9999f}};
  f.Attributes = 0x81;
  f.Flip = 1;
  At(1, 3, 3).StepSound = 0x52;
  int shownZone = -1, shownSound = -1, rects = 0;
  editor.Hooks.ShowSectorSound = [&](int zone, int sound) { shownZone = zone, shownSound = sound; };
  editor.Hooks.ShowTextureRect = [&] { ++rects; };
  PickFace(1, 3, 3);
  const auto before = Payload();
  editor.ClickPickTexture();
  EXPECT_EQ(editor.CurrentTexturePage, 3);
  // Corners map back to pixels by multiplying by 256 and rounding down: 0.25 gives 64, 0.5 gives
  // 128, 0.75 gives 192, and 0.9999 gives 255.97, kept as 255.
  EXPECT_EQ(editor.CurrentTextureRect, (TRect{64, 128, 192, 255}));
  // Attributes 0x81 split into item 1 from the low bits and the double-side flag from bit 0x80.
  EXPECT_EQ(editor.AttributeItem, 1);
  EXPECT_TRUE(editor.DoubleSide);
  // StepSound 0x52 shows zone 5 from its high nibble and sound 2 from its low nibble.
  EXPECT_EQ(shownZone, 5);
  EXPECT_EQ(shownSound, 2);
  EXPECT_EQ(rects, 1);
  EXPECT_EQ(Payload(), before);
  EXPECT_EQ(UndoRoomNumber, 0);
  // Without texture: -1; hidden: 9998; an attribute without an item shows
  // "Opaque" and the next apply writes 0, never a stray value.
  const struct {
    uint16_t texture;
    uint8_t attribute;
    int page, item;
  } cases[] = {{0, 0, -1, 0}, {9999, 2, 9998, 2}, {1, 77, 0, 0}, {1, 0xff, 0, 0}};
  for (const auto& c : cases) {
    f.Texture = c.texture;
    f.Attributes = c.attribute;
    editor.ClickPickTexture();
    EXPECT_EQ(editor.CurrentTexturePage, c.page);
    EXPECT_EQ(editor.AttributeItem, c.item);
    EXPECT_LE(editor.CurrentAttribute() & 0x7f, 2);
  }
  // A corner a hostile file filled with nonsense gives a pixel, not a trap.
  f.UV[0].u = std::numeric_limits<float>::quiet_NaN();
  f.UV[1].u = 1e30f;
  editor.ClickPickTexture();
  // The NaN left corner comes out as pixel 0.
  EXPECT_EQ(editor.CurrentTextureRect.Left, 0);
  // A face kind that addresses no record: page -1, the outline still moves.
  PickFace(1, 3, 3, false, 6, 0);
  editor.ClickPickTexture();
  EXPECT_EQ(editor.CurrentTexturePage, -1);
}

// A Ctrl pick of an invisible face makes invisibility the current texture:
// the next texturing click hides its face too, with Texture Zero up.
TEST_F(TexturingTest, APickOfAnInvisibleFaceMakesTheNextClickHideItsFace)
{
  At(1, 3, 3).FloorFace.Texture = 9999;
  editor.TextureZero = false;
  PickFace(1, 3, 3);
  editor.ClickPickTexture();
  PickFace(1, 4, 2, true, 4, 1);
  editor.ClickApplyTexture();
  // The pick left page 9998, and page + 1 rebuilds 9999 even with Texture Zero off.
  EXPECT_EQ(At(1, 4, 2).CeilingFace2.Texture, 9999);
  // A tile taken from a drawn face makes the next click draw again.
  At(1, 3, 3).FloorFace.Texture = 5;
  PickFace(1, 3, 3);
  editor.ClickPickTexture();
  PickFace(1, 4, 2, true, 4, 1);
  editor.ClickApplyTexture();
  EXPECT_EQ(At(1, 4, 2).CeilingFace2.Texture, 5);
}

TEST_F(TexturingTest, FlipAndFourRotationsEachOneUndoStep)
{
  // Lower wall kind 2 entry 1 is WallFaces[2 * 6 + 1] = 13.
  PickFace(1, 3, 3, false, 2, 1);
  tface_texture& f = At(1, 3, 3).WallFaces[13];
  editor.ToggleFaceFlag();
  EXPECT_EQ(f.Flip, 1);
  editor.ToggleFaceFlag();
  EXPECT_EQ(f.Flip, 0);
  for (int i = 1; i <= 4; ++i) {
    editor.CycleFaceRotation();
    EXPECT_EQ(f.Rotation, i % 4);
  }
  editor.Undo();
  // Each rotation took its own snapshot, so one Undo goes back one step only: from 0 after four
  // turns to 3.
  EXPECT_EQ(f.Rotation, 3);
}

TEST_F(TexturingTest, RoomButtonsTextureTheRoomOrTheHighlightedBlockAndRecordTheLastTextures)
{
  // With no highlighted block, the floor button covers columns 1 to 6 and rows 1 to 5 of room 1,
  // both floor faces, and leaves room 2 alone.
  editor.TextureFloorButton();
  for (int c = 1; c <= 6; ++c)
    for (int r = 1; r <= 5; ++r) {
      EXPECT_EQ(At(1, c, r).FloorFace.Texture, 3);
      EXPECT_EQ(At(1, c, r).FloorFace2.Texture, 3);
      EXPECT_EQ(At(1, c, r).CeilingFace.Texture, 0);
    }
  EXPECT_EQ(At(2, 3, 3).FloorFace.Texture, 0);
  const std::array<uint8_t, 30>& last = project.LastTextures;
  // Slots 0, 2 and 4 hold the floor, wall and ceiling pages, as this and the later checks show.
  EXPECT_EQ(last[0], 2);
  EXPECT_EQ(last[6], 16);  // floor rectangle: left, top, right, bottom
  EXPECT_EQ(last[8], 32);
  EXPECT_EQ(last[10], 80);
  EXPECT_EQ(last[12], 96);
  EXPECT_EQ(UndoRoomNumber, 1);
  EXPECT_EQ(input->LastPickRoom, 1);

  editor.CurrentTexturePage = 6;
  // With the highlight on, only the block's sectors take the wall texture: (3, 2) does, while (4,
  // 2) does not.
  Highlight(2, 2, 3, 2, true);
  editor.TextureWallButton();
  // WallFaces[47] is the last upper wall entry; page 6 is stored as 7.
  EXPECT_EQ(At(1, 3, 2).WallFaces[47].Texture, 7);
  EXPECT_EQ(At(1, 4, 2).WallFaces[0].Texture, 0);
  EXPECT_EQ(last[2], 6);

  // Texture Zero hides and still records the page.
  Highlight(0, 0, 0, 0, false);
  editor.TextureZero = true;
  editor.CurrentTexturePage = 9;
  editor.TextureCeilingButton();
  EXPECT_EQ(At(1, 5, 4).CeilingFace2.Texture, 9999);
  EXPECT_EQ(last[4], 9);
}

TEST_F(TexturingTest, TRoomUsesTheLastTexturesAndKeepsTheSelection)
{
  editor.TextureRoomButton();  // all zeros: page 0, rectangle 0
  // Page 0 from the all-zero slots is stored as texture 1 on floor, wall and ceiling alike.
  EXPECT_EQ(At(1, 3, 3).FloorFace.Texture, 1);
  EXPECT_EQ(At(1, 3, 3).WallFaces[30].Texture, 1);
  EXPECT_EQ(At(1, 3, 3).CeilingFace.UV[2].u, 0.0f);
  // The room button reads only the recorded slots, so the current page and rectangle stay as they
  // were.
  EXPECT_EQ(editor.CurrentTexturePage, 2);
  EXPECT_EQ(editor.CurrentTextureRect, (TRect{16, 32, 80, 96}));
  project.LastTextures[2] = 4;   // wall page 4
  project.LastTextures[18] = 64;  // wall rectangle right
  editor.TextureRoomButton();
  // Wall page 4 gives texture 5, and the right edge 64 gives 64 / 256 = 0.25; the floor slots
  // still give texture 1.
  EXPECT_EQ(At(1, 3, 3).WallFaces[3].Texture, 5);
  EXPECT_EQ(At(1, 3, 3).WallFaces[3].UV[1].u, 0.25f);
  EXPECT_EQ(At(1, 3, 3).FloorFace.Texture, 1);
}

TEST_F(TexturingTest, AttributeItemsChangeOnlyTheAttributesAndTakeNoSnapshot)
{
  tcuarto_sector& s = At(1, 2, 2);
  s.WallFaces[10].Texture = 4;
  s.WallFaces[10].UV[0].u = 0.5f;
  editor.AttributeItem = 1;
  // Item 1 goes to every wall face of every sector in room 1, leaving texture and corners alone.
  editor.ApplyAttributeToWalls();
  for (int c = 1; c <= 6; ++c)
    for (int r = 1; r <= 5; ++r)
      for (const tface_texture& f : At(1, c, r).WallFaces) EXPECT_EQ(f.Attributes, 1);
  EXPECT_EQ(s.WallFaces[10].Texture, 4);
  EXPECT_EQ(s.WallFaces[10].UV[0].u, 0.5f);
  EXPECT_EQ(s.FloorFace.Attributes, 0);
  editor.DoubleSide = true;
  editor.ApplyAttributeToFloor();
  // With DoubleSide set, the floor faces get 0x80 + 1 = 129; ceilings change only on their own
  // command.
  EXPECT_EQ(s.FloorFace2.Attributes, 129);
  EXPECT_EQ(s.CeilingFace.Attributes, 0);
  editor.ApplyAttributeToCeiling();
  EXPECT_EQ(s.CeilingFace.Attributes, 129);
  EXPECT_EQ(UndoRoomNumber, 0);
}

TEST_F(TexturingTest, TheModeButtonResetsTheAttributeControls)
{
  editor.AttributeItem = 2;
  editor.DoubleSide = true;
  // Two buttons are shown down before the switch, and entering the mode must release both.
  host.down = {"SpeedButton11", "SpeedButton94"};
  Take();
  editor.SetTexturingMode(true);
  EXPECT_EQ(scene.Mode, EditorMode::Texturing);
  EXPECT_TRUE(host.down.empty());
  EXPECT_EQ(editor.CurrentAttribute(), 0);
  // The switch logs exactly one reset of the attribute control.
  EXPECT_EQ(Take(), input_test::TLog{"ResetTextureAttribute"});
  editor.SetTexturingMode(false);
  EXPECT_EQ(scene.Mode, EditorMode::Geometry);
}

TEST_F(TexturingTest, ClicksThroughTheMouseRoad)
{
  view.under = TPickTag{1, 1, 0, 3, 3, 0, 0, 4};  // floor of (3, 3)
  // A plain left click applies the page-2 selection, giving texture 3.
  input->MouseDown(ssLeft, 5, 5);
  EXPECT_EQ(At(1, 3, 3).FloorFace.Texture, 3);
  // Alt with the left button turns the picked face once, and Shift below flips it.
  input->MouseDown(ssLeft | ssAlt, 5, 5);
  EXPECT_EQ(At(1, 3, 3).FloorFace.Rotation, 1);
  input->MouseDown(ssLeft | ssShift, 5, 5);
  EXPECT_EQ(At(1, 3, 3).FloorFace.Flip, 1);
}

}  // namespace
}  // namespace sector_test

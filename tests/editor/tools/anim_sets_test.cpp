// Animated texture sets: the lists, frames taken from the selection, their
// pictures, the preview and a set kept through a save and load.
#include <functional>
#include <limits>
#include <tuple>

#include <gtest/gtest.h>

#include "editor/tools/anim_sets.h"
#include "room_fixture.h"
#include "scene/project_file.h"
#include "scene/project_payload.h"

namespace {

// Each pixel tells where it lies: x in red, y in green, the page in blue.
uint32_t ColourAt(int x, int y) {
  // Red keeps x mod 32 in its top five bits, green keeps y mod 64 in its top six, and blue keeps
  // the page index (row / kTexturePageSide) in its top five. Truncating to 5-6-5 therefore gives
  // those values back exactly. For example, with 256-pixel pages, (40, 300) gives 0x40B008.
  const uint32_t red = static_cast<uint32_t>(x & 31) << 3;
  const uint32_t green = static_cast<uint32_t>(y & 63) << 2;
  const uint32_t blue = static_cast<uint32_t>(y / kTexturePageSide) << 3;
  return (red << 16) | (green << 8) | blue;
}

// 0x00RRGGBB as 5-6-5, worked out by hand for the colours above.
uint16_t Expected565(int x, int y) {
  // x&31 goes in the high five bits, y&63 in the middle six and the page in the low five. For (40,
  // 300) that is 8<<11 | 44<<5 | 1 = 17793, the truncation of ColourAt(40, 300).
  return static_cast<uint16_t>(((x & 31) << 11) | ((y & 63) << 5) | (y / kTexturePageSide));
}

// The picture is one page wide and two pages tall, so page 0 covers the first kTexturePageSide
// rows and page 1 the rest; pixels are pushed row by row.
TRgbPicture TwoPages() {
  TRgbPicture picture;
  picture.Width = kTexturePageSide;
  picture.Height = 2 * kTexturePageSide;
  for (int y = 0; y < picture.Height; ++y)
    for (int x = 0; x < picture.Width; ++x) picture.Pixels.push_back(ColourAt(x, y));
  return picture;
}

// editor is declared after project, selection and picture, so it is constructed over
// already-initialised members. The tests assign selection directly before calling into the editor.
struct AnimFixture : ::testing::Test {
  tcuarto_list project;
  TTextureSelection selection;
  TRgbPicture picture = TwoPages();
  TAnimSetsEditor editor{project, selection, picture};
  int asked = 0;
  bool answer = true;

  // Confirm is replaced so that deletions ask no dialog. Each call is counted in asked and returns
  // whatever answer holds at the time.
  AnimFixture() {
    editor.Confirm = [this] {
      ++asked;
      return answer;
    };
  }
  // Adds a frame from the rectangle of the page.
  void AddFrame(int page, TPixelRect rect, int attribute = 0) {
    // editor.AddFrame reads both the selection and the Attribute field, so both are set just
    // before the call.
    selection = {page, rect};
    editor.Attribute = attribute;
    editor.AddFrame();
  }
};

TEST_F(AnimFixture, AFrameTakesTheSelectionAndGivesItBackWhenSelected) {
  editor.AddSet();
  AddFrame(1, {64, 0, 127, 63}, 1);
  // Sets and frames are indexed from 1 in the project arrays, while FrameBitmaps, FrameLines and
  // SetLines are 0-based.
  const tface_texture& frame = project.AnimSets[1].Frames[1];
  EXPECT_EQ(project.AnimSets[1].FrameCount, 1);
  // Texture is the page plus one, so page 1 is stored as 2; the FramePicture test treats 0 as
  // having no texture.
  EXPECT_EQ(frame.Texture, 2);
  // Each coordinate is pixel / 256: 64 gives 0.25, 127 gives 0.49609375 and 63 gives 0.24609375.
  // The corners run top-left, top-right, bottom-right, bottom-left.
  EXPECT_EQ(frame.UV[0], (tuv{0.25f, 0.0f}));
  EXPECT_EQ(frame.UV[1], (tuv{0.49609375f, 0.0f}));
  EXPECT_EQ(frame.UV[2], (tuv{0.49609375f, 0.24609375f}));
  EXPECT_EQ(frame.UV[3], (tuv{0.25f, 0.24609375f}));
  EXPECT_EQ(frame.Attributes, 1);
  EXPECT_EQ(editor.FrameLines, (std::vector<std::string>{"Frame #1"}));

  // The selection and attribute are spoiled first, so that FrameListClick visibly restores both
  // from the selected frame.
  selection = {0, {1, 2, 3, 4}};
  editor.Attribute = 0;
  editor.FrameListClick();
  EXPECT_EQ(selection, (TTextureSelection{1, {64, 0, 127, 63}}));
  EXPECT_EQ(editor.Attribute, 1);
}

TEST_F(AnimFixture, TheFramePictureIsTheRectangleWithoutItsRightAndBottomEdges) {
  editor.AddSet();
  AddFrame(1, {64, 0, 127, 63});
  // The inclusive rectangle 64..127 gives a 64-pixel bitmap, but only 63 source columns and rows
  // are sampled.
  const TFramePicture& bitmap = editor.FrameBitmaps[0];
  ASSERT_EQ(bitmap.Width, 64);
  ASSERT_EQ(bitmap.Height, 64);
  // Source columns 64..126 and rows 256..318 stretched over 64 pixels.
  for (const auto& [dx, dy, sx, sy] : {std::tuple{0, 0, 64, 256}, std::tuple{63, 63, 126, 318},
                                        std::tuple{32, 10, 64 + 32 * 63 / 64, 256 + 10 * 63 / 64}})
    EXPECT_EQ(bitmap.At(dx, dy), Expected565(sx, sy)) << dx << "," << dy;
  // Adding a frame also makes its picture the current image.
  EXPECT_EQ(editor.CurrentImage, bitmap);
}

TEST(FramePicture, FramesNamingNoPictureGiveABlankPixel) {
  const TRgbPicture picture = TwoPages();
  // A 16-pixel selection gives a 16-wide picture, the baseline from which each spoiled copy below
  // departs.
  tface_texture good = FrameFromSelection({0, {0, 0, 15, 15}}, 0);
  EXPECT_EQ(FramePicture(good, picture).Width, 16);
  struct Case {
    const char* What;
    std::function<void(tface_texture&)> Spoil;
  };
  // Each case spoils one field of a copy of the good frame: page 0, an unknown texture number,
  // swapped corners, u beyond the page, NaN, or a huge negative u. Every one must give a 1x1
  // picture.
  for (const Case& k : {Case{"no texture", [](tface_texture& f) { f.Texture = 0; }},
                        Case{"hidden face", [](tface_texture& f) { f.Texture = 9999; }},
                        Case{"reversed", [](tface_texture& f) { std::swap(f.UV[0], f.UV[2]); }},
                        Case{"larger than a page", [](tface_texture& f) { f.UV[2].u = 5.0f; }},
                        Case{"not a number", [](tface_texture& f) { f.UV[0].v = std::numeric_limits<float>::quiet_NaN(); }},
                        Case{"huge", [](tface_texture& f) { f.UV[0].u = -1.0e30f; }}}) {
    tface_texture frame = good;
    k.Spoil(frame);
    const TFramePicture bitmap = FramePicture(frame, picture);
    EXPECT_EQ(bitmap.Width, 1) << k.What;
    EXPECT_EQ(bitmap.Height, 1) << k.What;
  }
  // A page below the picture: the right size, left black.
  tface_texture below = good;
  // Texture 7 is page 6, past the picture's two pages. Unlike 9999, this frame keeps its 16x16
  // size and every pixel is 0.
  below.Texture = 7;
  const TFramePicture outside = FramePicture(below, picture);
  ASSERT_EQ(outside.Width, 16);
  EXPECT_EQ(outside.At(3, 3), 0);
}

TEST(SelectionOfFrame, KeepsTheSelectionWhenTheFrameNamesNoPage) {
  TTextureSelection selection{1, {1, 2, 3, 4}};
  // None of the three texture numbers is accepted: SelectionOfFrame returns false and the
  // selection stays exactly as it was.
  for (const uint16_t texture : {uint16_t{0}, uint16_t{3}, uint16_t{9999}}) {
    tface_texture frame = FrameFromSelection({0, {0, 0, 31, 31}}, 0);
    frame.Texture = texture;
    EXPECT_FALSE(SelectionOfFrame(frame, 2, selection)) << texture;
    EXPECT_EQ(selection, (TTextureSelection{1, {1, 2, 3, 4}}));
  }
}

TEST_F(AnimFixture, ThePreviewPlaysTheFramesInTurn) {
  editor.AddSet();
  // Each frame is shifted by one pixel so that the three pictures differ and the preview can be
  // identified by comparing against them.
  for (int k = 0; k < 3; ++k) AddFrame(0, {k, k, k + 31, k + 31});
  editor.SetListClick();
  EXPECT_EQ(editor.PreviewSet, 1);
  std::vector<int> shown;
  for (int tick = 0; tick < 7; ++tick) {
    // Each Tick advances the preview one frame and wraps after the last one, so seven ticks show
    // 1, 2, 3, 1, 2, 3, 1.
    editor.Tick();
    shown.push_back(editor.PreviewImage == editor.FrameBitmaps[0]   ? 1
                    : editor.PreviewImage == editor.FrameBitmaps[1] ? 2
                    : editor.PreviewImage == editor.FrameBitmaps[2] ? 3
                                                                    : 0);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));

  // A set without frames shows nothing and keeps the last picture.
  const TFramePicture last = editor.PreviewImage;
  // AddSet moves the preview to the new, empty set, numbered 2.
  editor.AddSet();
  EXPECT_EQ(editor.PreviewSet, 2);
  editor.Tick();
  EXPECT_EQ(editor.PreviewImage, last);
  // One frame: the same at every tick.
  AddFrame(0, {200, 0, 231, 31});
  editor.Tick();
  editor.Tick();
  EXPECT_EQ(editor.PreviewImage, editor.FrameBitmaps[0]);
  // With a single frame the preview index stays at 0.
  EXPECT_EQ(editor.PreviewFrame, 0);
}

TEST_F(AnimFixture, DeletingASetRenumbersTheLinesAndFreesTheLastSlot) {
  // Set s gets s frames, so the three sets hold 1, 2 and 3 frames.
  for (int s = 1; s <= 3; ++s) {
    editor.AddSet();
    for (int k = 0; k < s; ++k) AddFrame(0, {k, 0, k + 8, 8});
  }
  editor.SetLine = 1;
  editor.SetListClick();
  answer = false;
  // Confirm answers no, so nothing is deleted, but the question is still counted; that is why
  // asked is 2 after the second call.
  editor.DeleteSet();
  EXPECT_EQ(project.AnimSetCount, 3) << "Cancel changes nothing";
  answer = true;
  editor.DeleteSet();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(project.AnimSetCount, 2);
  // Later sets move down one slot and the freed slot 3 is left with no frames, so the next AddSet
  // lists no frames.
  EXPECT_EQ(project.AnimSets[2].FrameCount, 3) << "the former third set is second";
  EXPECT_EQ(project.AnimSets[3].FrameCount, 0);
  EXPECT_EQ(editor.SetLines, (std::vector<std::string>{"Animated Set #1", "Animated Set #2"}));
  EXPECT_EQ(editor.SetLine, 0);
  EXPECT_EQ(editor.PreviewSet, 1);
  editor.AddSet();
  EXPECT_EQ(project.AnimSets[3].FrameCount, 0);
  EXPECT_TRUE(editor.FrameLines.empty());
}

TEST_F(AnimFixture, ClearAllLeavesNoSetAndANewSetIsEmpty) {
  for (int s = 1; s <= 5; ++s) {
    editor.AddSet();
    AddFrame(0, {0, 0, 8, 8});
  }
  // ClearAll resets the count, the lines and the preview, and the next set starts in slot 1 with
  // no frames left over from before.
  editor.ClearAll();
  EXPECT_EQ(project.AnimSetCount, 0);
  EXPECT_TRUE(editor.SetLines.empty());
  EXPECT_EQ(editor.PreviewSet, 0);
  editor.AddSet();
  EXPECT_EQ(project.AnimSets[1].FrameCount, 0);
}

TEST_F(AnimFixture, LimitsAreSilentlyKept) {
  // One call past each limit is made; the extra set and the extra frame are dropped without any
  // confirmation or message.
  for (int s = 1; s <= kMaxAnimSets + 1; ++s) editor.AddSet();
  EXPECT_EQ(project.AnimSetCount, kMaxAnimSets);
  EXPECT_EQ(editor.SetLines.size(), static_cast<std::size_t>(kMaxAnimSets));
  for (int k = 1; k <= kMaxAnimFrames + 1; ++k) AddFrame(0, {0, 0, 8, 8});
  EXPECT_EQ(project.AnimSets[kMaxAnimSets].FrameCount, kMaxAnimFrames);
  // A count from a file beyond the frames the set holds is bounded.
  project.AnimSets[kMaxAnimSets].FrameCount = 500;
  editor.SetListClick();
  EXPECT_EQ(editor.FrameLines.size(), static_cast<std::size_t>(kMaxAnimFrames));
  for (int t = 0; t < 2 * kMaxAnimFrames; ++t) editor.Tick();
  editor.FrameLine = kMaxAnimFrames - 1;
  editor.DeleteFrame();
  EXPECT_EQ(project.AnimSets[kMaxAnimSets].FrameCount, kMaxAnimFrames - 1);
}

TEST_F(AnimFixture, DeletingAFrameMovesTheLaterFramesAndPicturesDown) {
  editor.AddSet();
  for (int k = 0; k < 3; ++k) AddFrame(0, {k, k, k + 31, k + 31}, k);
  // Copies of the frames and picture are kept before the delete so they can be compared after the
  // shift.
  const tface_texture second = project.AnimSets[1].Frames[2], third = project.AnimSets[1].Frames[3];
  const TFramePicture secondPicture = editor.FrameBitmaps[1];
  editor.FrameLine = 0;
  editor.DeleteFrame();
  EXPECT_EQ(project.AnimSets[1].FrameCount, 2);
  EXPECT_EQ(project.AnimSets[1].Frames[1], second);
  EXPECT_EQ(project.AnimSets[1].Frames[2], third);
  EXPECT_EQ(editor.FrameBitmaps[0], secondPicture);
  EXPECT_EQ(editor.FrameLines, (std::vector<std::string>{"Frame #1", "Frame #2"}));
  EXPECT_EQ(editor.FrameLine, 0);
}

TEST_F(AnimFixture, ThePreviewsAttributeBoxSetsTheSelectedFrame) {
  editor.AddSet();
  AddFrame(0, {0, 0, 8, 8});
  AddFrame(0, {8, 0, 16, 8});
  editor.FrameLine = 1;
  editor.SetFrameAttribute(2);
  EXPECT_EQ(project.AnimSets[1].Frames[2].Attributes, 2);
  EXPECT_EQ(project.AnimSets[1].Frames[1].Attributes, 0);
  EXPECT_EQ(editor.Attribute, 2);
  // Replace takes the new selection into the selected frame.
  AddFrame(0, {0, 0, 8, 8});  // frame 3, selected
  selection = {1, {32, 32, 63, 63}};
  editor.FrameLine = 0;
  // ReplaceFrame writes the selection into frame 1: page 1 is stored as Texture 2, and the count
  // stays at 3.
  editor.ReplaceFrame();
  EXPECT_EQ(project.AnimSets[1].Frames[1].Texture, 2);
  EXPECT_EQ(project.AnimSets[1].FrameCount, 3);
}

TEST_F(AnimFixture, ASetSurvivesASaveAndLoad) {
  // The project gets one room, stored at index 1 with index 0 unused, before it is encoded.
  project.RoomCount = 1;
  project.Rooms.resize(2);
  project.Rooms[1] = MakeRoom(4, 4, 2);
  project.CurrentRoom = 1;
  editor.AddSet();
  AddFrame(1, {64, 0, 127, 63}, 2);
  AddFrame(0, {0, 128, 255, 255}, 1);
  editor.AddSet();
  AddFrame(0, {16, 16, 31, 31});
  const std::vector<uint8_t> bytes = EncodeProjectPayload(project);
  tcuarto_list loaded;
  // The project is encoded to bytes and loaded back, where 0 means success; each set must then
  // compare equal as a whole.
  ASSERT_EQ(LoadProjectFromBytes(loaded, bytes), 0);
  EXPECT_EQ(loaded.AnimSetCount, 2);
  EXPECT_EQ(loaded.AnimSets[1], project.AnimSets[1]);
  EXPECT_EQ(loaded.AnimSets[2], project.AnimSets[2]);

  TTextureSelection other;
  // A fresh editor is built over the loaded project with its own selection. OpenProject lists the
  // sets, selects the first, lists its two frames, and applies the first frame's page-1 rectangle
  // and its attribute 2.
  TAnimSetsEditor reopened(loaded, other, picture);
  reopened.OpenProject();
  EXPECT_EQ(reopened.SetLines, (std::vector<std::string>{"Animated Set #1", "Animated Set #2"}));
  EXPECT_EQ(reopened.FrameLines, (std::vector<std::string>{"Frame #1", "Frame #2"}));
  EXPECT_EQ(other, (TTextureSelection{1, {64, 0, 127, 63}}));
  EXPECT_EQ(reopened.Attribute, 2);
  EXPECT_EQ(reopened.PreviewSet, 1);
}

}  // namespace

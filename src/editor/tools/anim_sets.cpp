/*
 * Keeps a project's animated texture sets in step with the editor's set and frame lists. The
 * 1-based set and frame numbers come from the 0-based list lines. Each frame is built from the
 * texture panel's selection, and each frame's 5-6-5 picture is cut from the stacked texture pages
 * into FrameBitmaps. SetListClick rebuilds the frame list and all pictures, then calls
 * FrameListClick to load the chosen frame's picture, attribute and selection; the add, replace,
 * delete and clear methods end in one of the two. Tick then plays the pictures of PreviewSet, one
 * frame per call.
 */
#include "editor/tools/anim_sets.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "scene/validity.h"

namespace {

// A Texture value that FramePicture treats like 0, giving the blank picture instead of cutting a
// page.
constexpr uint16_t kHiddenFace = 9999;

// Zero-filled, which reads as black in 5-6-5.
TFramePicture BlankPicture(int width, int height) {
  TFramePicture picture;
  picture.Width = width;
  picture.Height = height;
  picture.Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  return picture;
}

// Page units to whole pixels, truncated toward zero; false for values no
// page holds (not finite or far outside a page).
bool ToPixels(float units, int& pixels) {
  // Example: 0.25 units gives 64 pixels; 0.999 gives about 255.7, kept as 255.
  const float v = units * static_cast<float>(kTexturePageSide);
  if (!std::isfinite(v) || std::fabs(v) > 1.0e6f) return false;
  pixels = static_cast<int>(v);
  return true;
}

// The inverse of ToPixels, without rounding: 64 pixels gives 0.25 units.
float ToUnits(int pixels) { return static_cast<float>(pixels) / static_cast<float>(kTexturePageSide); }

// The 1-based number is used as the index unchanged, so the project's set and frame arrays are
// read from slot 1; FrameBitmaps is 0-based and is indexed with k - 1 instead.
std::size_t At(int oneBased) { return static_cast<std::size_t>(oneBased); }

// Clamped so that a FrameCount read from a project file never reaches past kMaxAnimFrames frames.
int FrameCountOf(const tanim_set& set) { return std::min<int>(set.FrameCount, kMaxAnimFrames); }

}  // namespace

tface_texture FrameFromSelection(const TTextureSelection& selection, int attribute) {
  tface_texture frame;
  // Pages are 0-based in the selection and 1-based in the frame, so Texture 0 names no page.
  frame.Texture = static_cast<uint16_t>(selection.Page + 1);
  const TPixelRect& r = selection.Rect;
  // Corners run top-left, top-right, bottom-right, bottom-left; SelectionOfFrame and FramePicture
  // read them back from corners 0, 1 and 2.
  frame.UV[0] = {ToUnits(r.Left), ToUnits(r.Top)};
  frame.UV[1] = {ToUnits(r.Right), ToUnits(r.Top)};
  frame.UV[2] = {ToUnits(r.Right), ToUnits(r.Bottom)};
  frame.UV[3] = {ToUnits(r.Left), ToUnits(r.Bottom)};
  frame.Flip = 0;
  frame.Rotation = 0;
  frame.Attributes = static_cast<uint8_t>(attribute);
  return frame;
}

uint16_t Pixel565(uint32_t rgb) {
  const uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  // Keeps the top 5, 6 and 5 bits: 0xFF8040 gives 31, 32 and 8, packed as 0xFC08.
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

TFramePicture FramePicture(const tface_texture& frame, const TRgbPicture& picture) {
  const TFramePicture blank = BlankPicture(1, 1);
  if (frame.Texture == 0 || frame.Texture == kHiddenFace) return blank;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (!ToPixels(frame.UV[0].u, x0) || !ToPixels(frame.UV[0].v, y0) || !ToPixels(frame.UV[2].u, x1) ||
      !ToPixels(frame.UV[2].v, y1))
    return blank;
  // Corner 0 to corner 2 inclusive: 0.0 to 0.25 units gives x0 = 0, x1 = 64 and a width of 65; a
  // whole page, 0 to 1, gives 257, the largest allowed.
  const int width = x1 - x0 + 1, height = y1 - y0 + 1;
  if (width < 1 || height < 1 || width > kTexturePageSide + 1 || height > kTexturePageSide + 1) return blank;
  // Pages sit one below the other, so page Texture starts at row (Texture - 1) * 256; Texture 2
  // moves y0 down by 256.
  const int top = (frame.Texture - 1) * kTexturePageSide;
  y0 += top;
  TFramePicture result = BlankPicture(width, height);
  // The rectangle from (x0, y0) to (x1 - 1, y1 - 1), stretched by picking the
  // nearest source pixel.
  const int sourceWidth = width - 1, sourceHeight = height - 1;
  // A rectangle one pixel wide or high has nothing to sample and stays black.
  if (sourceWidth == 0 || sourceHeight == 0) return result;
  for (int dy = 0; dy < height; ++dy) {
    // dy * sourceHeight / height stays below sourceHeight: with a height of 65, the last row dy =
    // 64 reads row y0 + 63.
    const int sy = y0 + dy * sourceHeight / height;
    for (int dx = 0; dx < width; ++dx) {
      const int sx = x0 + dx * sourceWidth / width;
      // Pixels outside the picture, such as rows past the last page, keep the blank value.
      if (!picture.Contains(sx, sy)) continue;
      result.Pixels[static_cast<std::size_t>(dy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(dx)] =
          Pixel565(picture.At(sx, sy));
    }
  }
  return result;
}

bool SelectionOfFrame(const tface_texture& frame, int pageCount, TTextureSelection& selection) {
  // Only pages 1..pageCount of the current picture are accepted; the selection is written only
  // after all four edges convert.
  if (frame.Texture < 1 || frame.Texture > pageCount) return false;
  TPixelRect rect;
  // Left and top come from corner 0, right from corner 1 and bottom from corner 2, the corners
  // that FrameFromSelection filled.
  if (!ToPixels(frame.UV[0].u, rect.Left) || !ToPixels(frame.UV[0].v, rect.Top) ||
      !ToPixels(frame.UV[1].u, rect.Right) || !ToPixels(frame.UV[2].v, rect.Bottom))
    return false;
  selection.Page = frame.Texture - 1;
  selection.Rect = rect;
  return true;
}

int TAnimSetsEditor::Set() const {
  // SetLine is 0-based; the result is the set number only when ValidAnimSet accepts it for the
  // project.
  const int s = SetLine + 1;
  return SetLine >= 0 && ValidAnimSet(*project_, s) ? s : 0;
}

int TAnimSetsEditor::Frame() const {
  const int s = Set();
  if (s == 0) return 0;
  const int f = FrameLine + 1;
  // The frame must also lie within the set's clamped count.
  return FrameLine >= 0 && f <= FrameCountOf(project_->AnimSets[At(s)]) ? f : 0;
}

// Whole pages only: a picture 600 pixels high gives 2.
int TAnimSetsEditor::PageCount() const { return picture_->Height / kTexturePageSide; }

void TAnimSetsEditor::FillSetLines() {
  SetLines.clear();
  // A negative count from the project gives an empty list.
  const int count = std::clamp<int>(project_->AnimSetCount, 0, kMaxAnimSets);
  for (int k = 1; k <= count; ++k) SetLines.push_back("Animated Set #" + std::to_string(k));
}

void TAnimSetsEditor::OpenProject() {
  FillSetLines();
  // SetListClick then fills the frame list and starts the preview for that set, or stops the
  // preview when there are no sets.
  SetLine = SetLines.empty() ? -1 : 0;
  SetListClick();
}

void TAnimSetsEditor::AddSet() {
  if (project_->AnimSetCount >= kMaxAnimSets) return;
  // A negative count is raised to 0 first, so the new set becomes number 1.
  if (project_->AnimSetCount < 0) project_->AnimSetCount = 0;
  ++project_->AnimSetCount;
  // A slot that a project file left with frames would otherwise bring them
  // into the new set.
  project_->AnimSets[At(project_->AnimSetCount)].FrameCount = 0;
  SetLines.push_back("Animated Set #" + std::to_string(project_->AnimSetCount));
  SetLine = static_cast<int>(SetLines.size()) - 1;
  FrameLines.clear();
  SetListClick();
}

void TAnimSetsEditor::DeleteSet() {
  const int s = Set();
  if (project_->AnimSetCount == 0 || s == 0) return;
  if (Confirm && !Confirm()) return;
  const int count = std::min<int>(project_->AnimSetCount, kMaxAnimSets);
  // Sets after the deleted one move down a slot: with 3 sets, deleting set 2 copies 3 into 2,
  // empties slot 3 and leaves a count of 2.
  for (int k = s; k < count; ++k) project_->AnimSets[At(k)] = project_->AnimSets[At(k + 1)];
  project_->AnimSets[At(count)].FrameCount = 0;
  project_->AnimSetCount = static_cast<int16_t>(count - 1);
  FillSetLines();
  SetLine = SetLines.empty() ? -1 : 0;
  SetListClick();
}

void TAnimSetsEditor::ClearAll() {
  if (project_->AnimSetCount == 0) return;
  if (Confirm && !Confirm()) return;
  const int count = std::clamp<int>(project_->AnimSetCount, 0, kMaxAnimSets);
  // Each used slot loses its frames, as well as the count going to 0.
  for (int k = 1; k <= count; ++k) project_->AnimSets[At(k)].FrameCount = 0;
  project_->AnimSetCount = 0;
  SetLines.clear();
  SetLine = -1;
  SetListClick();
}

void TAnimSetsEditor::SetListClick() {
  // Cleared before the set check, so no stale frames stay listed when no set is selected.
  FrameLines.clear();
  FrameLine = -1;
  const int s = Set();
  if (s == 0) {
    PreviewSet = 0;
    PreviewFrame = 0;
    return;
  }
  const tanim_set& set = project_->AnimSets[At(s)];
  for (int k = 1; k <= FrameCountOf(set); ++k) {
    FrameLines.push_back("Frame #" + std::to_string(k));
    // FrameBitmaps is 0-based while frame k is 1-based.
    FrameBitmaps[At(k - 1)] = FramePicture(set.Frames[At(k)], *picture_);
  }
  FrameLine = FrameLines.empty() ? -1 : 0;
  // Loads frame 1's picture, attribute and selection; FrameListClick returns at once when the set
  // has no frames.
  FrameListClick();
  PreviewSet = s;
  // The preview restarts at the first frame of this set.
  PreviewFrame = 0;
}

void TAnimSetsEditor::AddFrame() {
  const int s = Set();
  if (project_->AnimSetCount == 0 || s == 0) return;
  tanim_set& set = project_->AnimSets[At(s)];
  if (set.FrameCount >= kMaxAnimFrames) return;
  ++set.FrameCount;
  FrameLines.push_back("Frame #" + std::to_string(set.FrameCount));
  FrameLine = static_cast<int>(FrameLines.size()) - 1;
  // The new slot is the one just counted in. Its ObjectTexture is kept, and the rest of the frame
  // comes from the selection and the attribute box.
  tface_texture& frame = set.Frames[set.FrameCount];
  const uint16_t objectTexture = frame.ObjectTexture;
  frame = FrameFromSelection(*selection_, Attribute);
  frame.ObjectTexture = objectTexture;
  // Only the new frame's picture is cut; the others stay as SetListClick made them.
  FrameBitmaps[At(set.FrameCount - 1)] = FramePicture(frame, *picture_);
  FrameListClick();
}

void TAnimSetsEditor::ReplaceFrame() {
  const int f = Frame();
  if (project_->AnimSetCount == 0 || f == 0) return;
  // The same overwrite as in AddFrame, keeping the slot's ObjectTexture.
  tface_texture& frame = project_->AnimSets[At(Set())].Frames[At(f)];
  const uint16_t objectTexture = frame.ObjectTexture;
  frame = FrameFromSelection(*selection_, Attribute);
  frame.ObjectTexture = objectTexture;
  FrameBitmaps[At(f - 1)] = FramePicture(frame, *picture_);
  FrameListClick();
}

void TAnimSetsEditor::DeleteFrame() {
  const int f = Frame();
  if (f == 0) return;
  tanim_set& set = project_->AnimSets[At(Set())];
  const int count = FrameCountOf(set);
  // Frames and their pictures shift down together so that FrameBitmaps stays matched to the
  // frames; SetListClick afterwards recuts every picture and selects frame 1.
  for (int k = f; k < count; ++k) {
    set.Frames[At(k)] = set.Frames[At(k + 1)];
    FrameBitmaps[At(k - 1)] = FrameBitmaps[At(k)];
  }
  set.FrameCount = static_cast<uint16_t>(count - 1);
  SetListClick();
}

void TAnimSetsEditor::FrameListClick() {
  const int f = Frame();
  if (f == 0) return;
  const tface_texture& frame = project_->AnimSets[At(Set())].Frames[At(f)];
  // The selection moves to the frame only when SelectionOfFrame accepts its page; otherwise the
  // panel keeps its own selection.
  CurrentImage = FrameBitmaps[At(f - 1)];
  Attribute = frame.Attributes;
  SelectionOfFrame(frame, PageCount(), *selection_);
}

void TAnimSetsEditor::Tick() {
  if (!ValidAnimSet(*project_, PreviewSet)) return;
  const int count = FrameCountOf(project_->AnimSets[At(PreviewSet)]);
  if (count == 0) return;
  // An index left out of range, as after frames are deleted, starts again at 0.
  if (PreviewFrame < 0 || PreviewFrame >= count) PreviewFrame = 0;
  PreviewImage = FrameBitmaps[At(PreviewFrame)];
  ++PreviewFrame;
  // With 3 frames, the ticks show 0, 1, 2, 0 and so on.
  if (PreviewFrame > count - 1) PreviewFrame = 0;
}

void TAnimSetsEditor::SetFrameAttribute(int attribute) {
  const int f = Frame();
  if (project_->AnimSetCount == 0 || f == 0) return;
  // Both the attribute box and the selected frame take the value; the frame's picture is not
  // recut.
  Attribute = attribute;
  project_->AnimSets[At(Set())].Frames[At(f)].Attributes = static_cast<uint8_t>(attribute);
}

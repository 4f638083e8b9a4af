// The animated texture sets of a project: the set and frame lists, frames
// taken from the texture panel's selection, their pictures cut from the
// texture picture, and the preview that plays the selected set.
//
// Free of the toolkit: the window shows SetLines and FrameLines, hands over
// the selection and the texture picture, asks the confirmation through a
// hook and calls Tick from its 60 ms timer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scene/project.h"

// A rectangle in pixels: left, top, right, bottom.
struct TPixelRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TPixelRect&) const = default;
};

// The texture picture as the panel prepared it: pages of 256 pixels one below
// the other, pixels 0x00RRGGBB row by row.
struct TRgbPicture {
  int Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
  uint32_t At(int x, int y) const {
    return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)];
  }
};

// A frame's picture, 16 bits per pixel (5-6-5), row by row.
struct TFramePicture {
  int Width = 0, Height = 0;
  std::vector<uint16_t> Pixels;
  uint16_t At(int x, int y) const {
    return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)];
  }
  bool operator==(const TFramePicture&) const = default;
};
// 0x00RRGGBB as a 5-6-5 pixel.
uint16_t Pixel565(uint32_t rgb);

// The texture panel's current texture: a 0-based page and a rectangle in
// pixels of that page (left, top, right, bottom).
struct TTextureSelection {
  int Page = 0;
  TPixelRect Rect;
  bool operator==(const TTextureSelection&) const = default;
};

inline constexpr int kTexturePageSide = 256;

// A frame as the selection gives it: Texture page + 1, corners in page units
// as single floats, no flip or rotation, the given attribute.
tface_texture FrameFromSelection(const TTextureSelection& selection, int attribute);

// The frame's picture, 16 bits per pixel, cut from the texture picture (pages
// one below the other). A frame that names no page or a rectangle that is
// empty, reversed or larger than a page gives a blank 1 x 1 picture; parts of
// the rectangle beyond the picture stay black.
TFramePicture FramePicture(const tface_texture& frame, const TRgbPicture& picture);

// The selection a frame stands for; false when the frame names no page of a
// picture of pageCount pages (the selection is then left alone).
bool SelectionOfFrame(const tface_texture& frame, int pageCount, TTextureSelection& selection);

class TAnimSetsEditor {
 public:
  // The lines of the set list ("Animated Set #n") and of the frame list
  // ("Frame #n"), and the selected line of each (-1 none).
  std::vector<std::string> SetLines;
  std::vector<std::string> FrameLines;
  int SetLine = -1;
  int FrameLine = -1;

  // Pictures of the selected set's frames; the frame picture and the
  // preview picture the window shows.
  std::array<TFramePicture, kMaxAnimFrames> FrameBitmaps;
  TFramePicture CurrentImage;
  TFramePicture PreviewImage;
  int PreviewSet = 0;    // the set the preview plays, 0 none
  int PreviewFrame = 0;  // 0-based frame the next tick shows

  // The attribute box of the main window: 0 Opaque, 1 Transparent,
  // 2 Translucent.
  int Attribute = 0;

  // Asks "Are you sure?"; true goes on. Without a hook the answer is yes.
  std::function<bool()> Confirm;

  TAnimSetsEditor(tcuarto_list& project, TTextureSelection& selection, const TRgbPicture& picture)
      : project_(&project), selection_(&selection), picture_(&picture) {}

  // After a project is opened: the set list filled, its first line selected.
  void OpenProject();

  void AddSet();
  void DeleteSet();
  void ClearAll();
  void SetListClick();

  void AddFrame();
  void ReplaceFrame();
  void DeleteFrame();
  void FrameListClick();

  // One tick of the preview timer.
  void Tick();
  // The preview's attribute box.
  void SetFrameAttribute(int attribute);

 private:
  // The selected set and frame (1-based), 0 when none is selected or the
  // number no longer names one.
  int Set() const;
  int Frame() const;
  void FillSetLines();
  int PageCount() const;

  tcuarto_list* project_;
  TTextureSelection* selection_;
  const TRgbPicture* picture_;
};

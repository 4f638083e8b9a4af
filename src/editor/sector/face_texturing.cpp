// Face textures: applying the texture panel's selection to one face or to
// every floor, ceiling or wall of a room or block, picking a face's texture
// back, flipping and turning faces, and the three last-used textures.
#include <cmath>
#include <cstring>

#include "editor/sector/sector_editor.h"
#include "editor/sector/undo_step.h"
#include "scene/scene.h"

namespace {

// These values are also the word indices of LastTextures and the which argument of
// TextureRoomPart, where any other value is treated as walls.
enum TPart { kFloorPart = 0, kWallPart = 1, kCeilingPart = 2 };

// Pixel of a page from a corner value; values a hostile file may hold (not a
// number, far outside the page) give 0 or the nearest representable pixel.
int32_t PixelOf(float value)
{
  // Corner values are fractions of a 256-pixel page, the reverse of WriteFace's division.
  const float pixel = value * 256.0f;
  if (!std::isfinite(pixel)) return 0;
  // 2147483520 is the largest float below 2^31, so the cast below never meets an out-of-range
  // value.
  if (pixel >= 2147483520.0f) return INT32_MAX;
  if (pixel <= -2147483520.0f) return INT32_MIN;
  return static_cast<int32_t>(pixel);
}

uint16_t LastTextureWord(const std::array<uint8_t, 30>& bytes, size_t word)
{
  // Word n sits in bytes 2n and 2n+1, low byte first. The 30 bytes hold 15 words: three pages,
  // then four rect sides for each part.
  return static_cast<uint16_t>(bytes[2 * word] | (bytes[2 * word + 1] << 8));
}

void SetLastTextureWord(std::array<uint8_t, 30>& bytes, size_t word, uint16_t value)
{
  bytes[2 * word] = static_cast<uint8_t>(value & 0xff);
  bytes[2 * word + 1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace

tface_texture* FaceAt(tcuarto_sector& sector, bool upper, int faceKind, int faceEntry)
{
  // Kinds 0..3 are walls: the group is the kind for the lower face and kind + 4 for the upper,
  // with kWallPieces entries per group. For example, kind 2 upper entry 1 is index 6 * kWallPieces
  // + 1.
  if (faceKind >= 0 && faceKind <= 3) {
    if (faceEntry < 0 || faceEntry >= kWallPieces) return nullptr;
    const int group = faceKind + (upper ? 4 : 0);
    return &sector.WallFaces[static_cast<size_t>(group * kWallPieces + faceEntry)];
  }
  // Kind 4 is the floor, or the ceiling when upper is set, where entry 0 is the first face and any
  // other entry the second. Any other kind gives nullptr.
  if (faceKind != 4) return nullptr;
  if (upper) return faceEntry == 0 ? &sector.CeilingFace : &sector.CeilingFace2;
  return faceEntry == 0 ? &sector.FloorFace : &sector.FloorFace2;
}

uint8_t TSectorEditor::CurrentAttribute() const
{
  // An item outside 0..2 is written as 0, and bit 128 marks double-sided: item 2 double-sided
  // gives 130.
  const int item = AttributeItem >= 0 && AttributeItem <= 2 ? AttributeItem : 0;
  return static_cast<uint8_t>(item + (DoubleSide ? 128 : 0));
}

namespace {

void WriteFace(tface_texture& face, uint16_t texture, const TRect& rect, uint8_t attribute)
{
  // Rect pixels become page fractions, with corners in the order top-left, top-right,
  // bottom-right, bottom-left. Flip and rotation are reset.
  const float l = static_cast<float>(rect.Left) / 256.0f;
  const float t = static_cast<float>(rect.Top) / 256.0f;
  const float r = static_cast<float>(rect.Right) / 256.0f;
  const float b = static_cast<float>(rect.Bottom) / 256.0f;
  face.Texture = texture;
  face.UV = {tuv{l, t}, tuv{r, t}, tuv{r, b}, tuv{l, b}};
  face.Flip = 0;
  face.Rotation = 0;
  face.Attributes = attribute;
}

}  // namespace

void TSectorEditor::ApplyFaceTexture(int room, int column, int row, bool upper, int faceKind, int faceEntry,
                                     int texture)
{
  ReadSelection();
  // The texture is the page plus 1, or 9999 with TextureZero, and an explicit texture of 0 or more
  // overrides both. ClickApplyTexture passes -1 to use the panel.
  int t = CurrentTexturePage + 1;
  if (TextureZero) t = 9999;
  if (texture >= 0) t = texture;
  const uint8_t a = CurrentAttribute();
  tcuarto* r = RoomOf(project_, room);
  tcuarto_sector* s = r != nullptr ? SectorOf(*r, column, row) : nullptr;
  tface_texture* face = s != nullptr ? FaceAt(*s, upper, faceKind, faceEntry) : nullptr;
  // A missing room, sector or face leaves everything unchanged.
  if (face != nullptr) WriteFace(*face, static_cast<uint16_t>(t), CurrentTextureRect, a);
}

void TSectorEditor::PickFaceTexture(int room, int column, int row, bool upper, int faceKind, int faceEntry)
{
  tcuarto* r = RoomOf(project_, room);
  tcuarto_sector* s = r != nullptr ? SectorOf(*r, column, row) : nullptr;
  const tface_texture* face = s != nullptr ? FaceAt(*s, upper, faceKind, faceEntry) : nullptr;
  if (face == nullptr) {
    // With no face, the page becomes -1 while the rect and attribute stay as they were.
    CurrentTexturePage = -1;
  } else {
    // Textures are stored as page + 1, so texture 1 shows as page 0. The rect is read back from
    // the top-left u and v, the top-right u and the bottom-right v.
    CurrentTexturePage = face->Texture - 1;
    CurrentTextureRect = TRect{PixelOf(face->UV[0].u), PixelOf(face->UV[0].v), PixelOf(face->UV[1].u),
                               PixelOf(face->UV[2].v)};
    // Attribute values without an item of the box show as "Opaque", so the
    // next apply never writes a value the box cannot show.
    const int attribute = face->Attributes & 0x7f;
    AttributeItem = attribute <= 2 ? attribute : 0;
    DoubleSide = (face->Attributes & 0x80) != 0;
    if (Hooks.ShowTextureAttribute) Hooks.ShowTextureAttribute(AttributeItem, DoubleSide);
  }
  if (Hooks.ShowTextureRect) Hooks.ShowTextureRect();
}

void TSectorEditor::ClickApplyTexture()
{
  if (!PickedSector()) return;
  const TPickTag p = input_.PickResult;
  // The step object is made before TakeLastPick and the write, and it lives until the method
  // returns.
  TUndoStep step(project_, p.Room);
  TakeLastPick();
  ApplyFaceTexture(p.Room, p.Column, p.Row, p.Upper != 0, p.FaceKind, p.Entry, -1);
  input_.RefreshRoom(p.Room);
}

void TSectorEditor::ClickPickTexture()
{
  if (!PickedSector()) return;
  const TPickTag p = input_.PickResult;
  ShowPickedSector(p.Room, p.Column, p.Row);
  TakeLastPick();
  PickFaceTexture(p.Room, p.Column, p.Row, p.Upper != 0, p.FaceKind, p.Entry);
  const tcuarto_sector& s = *SectorOf(*RoomOf(project_, p.Room), p.Column, p.Row);
  // The high nibble of StepSound is the zone id and the low nibble is the sound. A sound above 3
  // is shown but not stored in GridInputs.
  GridInputs.ZoneId = s.StepSound >> 4;
  const int sound = s.StepSound & 0x0f;
  if (sound <= 3) GridInputs.StepSound = sound;
  if (Hooks.ShowSectorSound) Hooks.ShowSectorSound(GridInputs.ZoneId, sound);
}

void TSectorEditor::FaceClick(const std::function<void(tface_texture&)>& change)
{
  if (!PickedSector()) return;
  const TPickTag p = input_.PickResult;
  TUndoStep step(project_, p.Room);
  TakeLastPick();
  tcuarto_sector& s = *SectorOf(*RoomOf(project_, p.Room), p.Column, p.Row);
  if (tface_texture* face = FaceAt(s, p.Upper != 0, p.FaceKind, p.Entry)) change(*face);
  input_.RefreshRoom(p.Room);
}

void TSectorEditor::ToggleFaceFlag()
{
  // Flip alternates between 0 and 1; any nonzero value counts as flipped.
  FaceClick([](tface_texture& f) { f.Flip = f.Flip != 0 ? 0 : 1; });
}

void TSectorEditor::CycleFaceRotation()
{
  // Rotation steps 0, 1, 2, 3 and back to 0; any value above 3 also returns to 0.
  FaceClick([](tface_texture& f) { f.Rotation = f.Rotation >= 3 ? 0 : static_cast<uint8_t>(f.Rotation + 1); });
}

void TSectorEditor::ForTextureTargets(const std::function<void(tcuarto_sector&)>& fn)
{
  tcuarto* room = RoomOf(project_, project_.CurrentRoom);
  if (room == nullptr) return;
  // b starts as the whole grid, and with a shown highlight SelectedBlockOf decides the rectangle
  // instead.
  TSectorBlock b{1, 1, room->Width, room->Depth};
  // A block that lies wholly outside this room's grid reaches no sector.
  if (input_.BlockHighlightShown() && !SelectedBlockOf(*room, b)) return;
  for (int c = b.Column1; c <= b.Column2; ++c)
    for (int r = b.Row1; r <= b.Row2; ++r)
      if (tcuarto_sector* s = SectorOf(*room, c, r)) fn(*s);
}

void TSectorEditor::TextureRoomPart(int which)
{
  // The page, attribute and rect are taken once before the loop, so every target sector gets the
  // same values.
  const uint16_t t = TextureZero ? 9999 : static_cast<uint16_t>(CurrentTexturePage + 1);
  const uint8_t a = CurrentAttribute();
  const TRect rect = CurrentTextureRect;
  ForTextureTargets([&](tcuarto_sector& s) {
    if (which == kFloorPart) {
      WriteFace(s.FloorFace, t, rect, a);
      WriteFace(s.FloorFace2, t, rect, a);
    } else if (which == kCeilingPart) {
      WriteFace(s.CeilingFace, t, rect, a);
      WriteFace(s.CeilingFace2, t, rect, a);
    } else {
      // Walls take every face in WallFaces, upper and lower.
      for (tface_texture& f : s.WallFaces) WriteFace(f, t, rect, a);
    }
  });
  input_.RefreshRoom(project_.CurrentRoom);
}

void TSectorEditor::ReadSelection()
{
  if (Hooks.ReadTextureSelection) Hooks.ReadTextureSelection();
}

void TSectorEditor::TextureRoomFloor()
{
  ReadSelection();
  TextureRoomPart(kFloorPart);
}
void TSectorEditor::TextureRoomCeiling()
{
  ReadSelection();
  TextureRoomPart(kCeilingPart);
}
void TSectorEditor::TextureRoomWalls()
{
  ReadSelection();
  TextureRoomPart(kWallPart);
}

// which is 0..2 for one part, or -1 to texture the whole room from the stored last-used textures.
void TSectorEditor::TextureButton(int which)
{
  if (project_.RoomCount == 0 || !ValidRoom(project_, project_.CurrentRoom)) return;
  ReadSelection();
  TUndoStep step(project_, project_.CurrentRoom);
  input_.LastPickRoom = project_.CurrentRoom;
  auto& last = project_.LastTextures;
  const auto part = static_cast<size_t>(which);
  if (which >= 0) {
    TextureRoomPart(which);
    // The page is stored as it is, not plus 1, and the rect sides go to words 3 + 4 * part through
    // 6 + 4 * part. For example, walls use word 1 and words 7..10.
    SetLastTextureWord(last, part, static_cast<uint16_t>(CurrentTexturePage));
    const TRect& r = CurrentTextureRect;
    const int32_t sides[4] = {r.Left, r.Top, r.Right, r.Bottom};
    for (size_t i = 0; i < 4; ++i) SetLastTextureWord(last, 3 + 4 * part + i, static_cast<uint16_t>(sides[i]));
    return;
  }
  const int32_t keptPage = CurrentTexturePage;
  const TRect keptRect = CurrentTextureRect;
  // Each part is textured with its stored page and rect, and TextureRoomPart adds the 1 back. The
  // panel's own page and rect are restored afterwards.
  for (int p : {kFloorPart, kWallPart, kCeilingPart}) {
    const auto i = static_cast<size_t>(p);
    CurrentTexturePage = LastTextureWord(last, i);
    CurrentTextureRect = TRect{LastTextureWord(last, 3 + 4 * i), LastTextureWord(last, 4 + 4 * i),
                               LastTextureWord(last, 5 + 4 * i), LastTextureWord(last, 6 + 4 * i)};
    TextureRoomPart(p);
  }
  CurrentTexturePage = keptPage;
  CurrentTextureRect = keptRect;
}

void TSectorEditor::TextureFloorButton() { TextureButton(kFloorPart); }
void TSectorEditor::TextureWallButton() { TextureButton(kWallPart); }
void TSectorEditor::TextureCeilingButton() { TextureButton(kCeilingPart); }
void TSectorEditor::TextureRoomButton() { TextureButton(-1); }

void TSectorEditor::ApplyAttributeToFloor()
{
  const uint8_t a = CurrentAttribute();
  // Only the attributes change; textures and UVs stay.
  ForTextureTargets([a](tcuarto_sector& s) { s.FloorFace.Attributes = s.FloorFace2.Attributes = a; });
  input_.RefreshRoom(project_.CurrentRoom);
}

void TSectorEditor::ApplyAttributeToCeiling()
{
  const uint8_t a = CurrentAttribute();
  ForTextureTargets([a](tcuarto_sector& s) { s.CeilingFace.Attributes = s.CeilingFace2.Attributes = a; });
  input_.RefreshRoom(project_.CurrentRoom);
}

void TSectorEditor::ApplyAttributeToWalls()
{
  const uint8_t a = CurrentAttribute();
  ForTextureTargets([a](tcuarto_sector& s) {
    for (tface_texture& f : s.WallFaces) f.Attributes = a;
  });
  input_.RefreshRoom(project_.CurrentRoom);
}

void TSectorEditor::SetTexturingMode(bool down)
{
  input_.SetMode(down ? EditorMode::Texturing : EditorMode::Geometry);
  // Entering or leaving texturing resets the attribute choice to item 0, single-sided.
  AttributeItem = 0;
  DoubleSide = false;
  host_.ResetTextureAttribute();
}

// The room view: walks a room's sector grid, border ring included, once for
// the floors and once for the ceilings, and decides per sector which sides
// get walls, which view textures and colours its faces take and where its
// corners lie; the sector face emitters draw the faces.
#include <array>

#include "scene/room_ops.h"
#include "scene/scene.h"
#include "scene/sector_faces.h"
#include "scene/view_support.h"

namespace {

// Red goes in the low byte and blue in the third. For example, kLightBlue is 166 | 202 << 8 | 240
// << 16.
constexpr TColor Rgb(uint8_t r, uint8_t g, uint8_t b) { return TColor{r} | (TColor{g} << 8) | (TColor{b} << 16); }

constexpr TColor kWhite = Rgb(255, 255, 255);
constexpr TColor kCyan = Rgb(0, 255, 255);
constexpr TColor kDarkGreen = Rgb(0, 128, 0);
constexpr TColor kGreen = Rgb(0, 255, 0);
constexpr TColor kGrey = Rgb(128, 128, 128);
constexpr TColor kLightBlue = Rgb(166, 202, 240);
constexpr TColor kMaroon = Rgb(128, 0, 0);
constexpr TColor kMagenta = Rgb(255, 0, 255);
constexpr TColor kRed = Rgb(255, 0, 0);
constexpr TColor kYellow = Rgb(255, 255, 0);

constexpr uint16_t kSplitPicture1 = 5003;
constexpr uint16_t kSplitPicture2 = 5004;

using TCorners4 = std::array<double, 4>;

// Every corner starts at the flat floor height, and CornerHeights then writes the four corners
// from the split, clicks and shape values.
TCorners4 FloorCorners(const tcuarto_sector& s) {
  TCorners4 c;
  c.fill(s.Floor);
  CornerHeights(s.FloorSplit, s.Floor, s.FloorClicks, s.FloorShape[0], s.FloorShape[1], s.FloorShape[2],
                s.FloorShape[3], c[0], c[1], c[2], c[3]);
  return c;
}

TCorners4 CeilingCorners(const tcuarto_sector& s) {
  TCorners4 c;
  c.fill(s.Ceiling);
  CornerHeights(s.CeilingSplit, s.Ceiling, s.CeilingClicks, s.CeilingShape[0], s.CeilingShape[1],
                s.CeilingShape[2], s.CeilingShape[3], c[0], c[1], c[2], c[3]);
  return c;
}

// Side s's corners (0-based) of S, and the corners of the neighbour N at the
// same two points.
constexpr int kOwn[4][2] = {{0, 1}, {3, 2}, {0, 3}, {1, 2}};
// Side order is front, back, left and right, matching the step table in Neighbour and the climb
// flags. Front's corners 0 and 1 meet the neighbour's corners 3 and 2.
constexpr int kTheirs[4][2] = {{3, 2}, {0, 1}, {1, 2}, {0, 3}};
// Free corner of the neighbour's triangle on the shared edge, by its split
// (1 then 2).
constexpr int kNeighbourFree[4][2] = {{3, 2}, {1, 0}, {1, 2}, {3, 0}};
// Free corner of S's own triangle holding side s, by its split.
constexpr int kOwnFree[4][2] = {{1, 0}, {3, 2}, {3, 0}, {1, 2}};

class TRoomWalk {
 public:
  TRoomWalk(tr_scene& scene, const tcuarto& room) : scene_(scene), room_(room) {}

  void Pass(int room, bool ceiling);

 private:
  // Returns null when the step leaves the room's 1..Width by 1..Depth grid. Sectors are indexed
  // column first.
  const tcuarto_sector* Neighbour(int c, int r, int s) const {
    static constexpr int kStep[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    const int nc = c + kStep[s][0], nr = r + kStep[s][1];
    if (nc < 1 || nr < 1 || nc > room_.Width || nr > room_.Depth) return nullptr;
    return &room_.Sectors[static_cast<std::size_t>(nc)][static_cast<std::size_t>(nr)];
  }
  bool BorderDoor(int c, int r, int s, const tcuarto_sector& n) const {
    // For front and back sides the test is whether the sector lies in the first or last column.
    // For left and right it is the first or last row. The neighbour must also have a wall door
    // room.
    const bool onRing = s <= 1 ? (c == 1 || c == room_.Width) : (r == 1 || r == room_.Depth);
    return onRing && n.WallDoorRoom != 0;
  }
  bool FloorSideClosed(const tcuarto_sector& S, const TCorners4& own, int c, int r, int s) const;
  bool CeilingSideClosed(const TCorners4& own, int c, int r, int s) const;
  void FloorView(const tcuarto_sector& S, int c, int r, tsector_view& v) const;
  void CeilingView(const tcuarto_sector& S, int c, int r, tsector_view& v) const;
  void Colours(const tcuarto_sector& S, tsector_view& v) const;
  void Marks(const tcuarto_sector& S, int split, const std::array<uint16_t, 4>& slope,
             const std::array<uint16_t, 4>& splitOne, const std::array<uint16_t, 4>& splitOther,
             tsector_view& v) const;

  tr_scene& scene_;
  const tcuarto& room_;
};

// A true result clears that side's texture in FloorView.
bool TRoomWalk::FloorSideClosed(const tcuarto_sector& S, const TCorners4& own, int c, int r, int s) const {
  const tcuarto_sector* N = Neighbour(c, r, s);
  if (N == nullptr) return true;
  const TCorners4 n = FloorCorners(*N);
  const auto at = [](const TCorners4& x, int i) { return x[static_cast<std::size_t>(i)]; };
  // If the own floor is not above the neighbour's at either shared corner, the side is treated as
  // closed. For example, own corners of 2 and 2 against 3 and 2 give true.
  if (at(own, kOwn[s][0]) <= at(n, kTheirs[s][0]) && at(own, kOwn[s][1]) <= at(n, kTheirs[s][1])) return true;
  const double H = room_.Height;
  // For a split sector, the free corner of the triangle holding this side is checked against 3.75,
  // and both neighbour corners against a quarter of the room height.
  if ((S.FloorSplit == 1 || S.FloorSplit == 2) && at(own, kOwnFree[s][S.FloorSplit - 1]) >= 3.75 &&
      at(n, kTheirs[s][0]) >= H * 0.25 && at(n, kTheirs[s][1]) >= H * 0.25) {
    return true;
  }
  // The neighbour's own split is tested the same way, using the free corner of its triangle on the
  // shared edge.
  if ((N->FloorSplit == 1 || N->FloorSplit == 2) && at(n, kNeighbourFree[s][N->FloorSplit - 1]) >= 3.75) return true;
  return BorderDoor(c, r, s, *N);
}

bool TRoomWalk::CeilingSideClosed(const TCorners4& own, int c, int r, int s) const {
  const tcuarto_sector* N = Neighbour(c, r, s);
  if (N == nullptr) return true;
  const TCorners4 m = CeilingCorners(*N);
  const auto at = [](const TCorners4& x, int i) { return x[static_cast<std::size_t>(i)]; };
  // The ceiling corners are compared in the same way as the floor corners.
  if (at(own, kOwn[s][0]) <= at(m, kTheirs[s][0]) && at(own, kOwn[s][1]) <= at(m, kTheirs[s][1])) return true;
  if (BorderDoor(c, r, s, *N)) return true;
  // The side is also treated as closed when the neighbour's floor reaches the room height.
  return N->Floor >= room_.Height;
}

// The Select and Triggers colours shared by both passes.
void TRoomWalk::Colours(const tcuarto_sector& S, tsector_view& v) const {
  // Overrides the side and face colours chosen earlier, so this must run after each pass's base
  // colouring.
  const auto all = [&v](TColor colour) {
    v.SideColour.fill(colour);
    v.FaceColour = colour;
  };
  if (scene_.Mode == EditorMode::Select && S.Marked != 0) all(kRed);
  if (scene_.Mode == EditorMode::Triggers) {
    // In Triggers mode a marked sector is red if it has no trigger and yellow if it has one. An
    // unmarked triggered sector is magenta.
    if (S.Marked != 0) all(S.Trigger == 0 ? kRed : kYellow);
    if (S.Marked == 0 && S.Trigger != 0) all(kMagenta);
  }
}

void TRoomWalk::Marks(const tcuarto_sector& S, int split, const std::array<uint16_t, 4>& slope,
                      const std::array<uint16_t, 4>& splitOne, const std::array<uint16_t, 4>& splitOther,
                      tsector_view& v) const {
  // Acts only on marked sectors in Select mode. A mark value outside 1..4 leaves the view
  // unchanged.
  if (scene_.Mode != EditorMode::Select || S.Marked == 0) return;
  const int mark = split == 0 ? scene_.SlopeMark : scene_.SplitMark;
  if (mark < 1 || mark > 4) return;
  const auto i = static_cast<std::size_t>(mark - 1);
  // An unsplit sector gets the slope texture on its first face only, while a split sector gets the
  // chosen split texture on every face.
  if (split == 0) {
    v.FaceTexture[0] = slope[i];
  } else {
    v.FaceTexture.fill(split == 1 ? splitOne[i] : splitOther[i]);
  }
  v.FaceColour = kWhite;
}

void TRoomWalk::FloorView(const tcuarto_sector& S, int c, int r, tsector_view& v) const {
  const TCorners4 own = FloorCorners(S);
  const TCorners4 e = CeilingCorners(S);
  const double H = room_.Height;
  for (std::size_t i = 0; i < 4; ++i) v.Corners[i] = static_cast<float>(own[i]);
  v.Base = S.Floor;
  v.Pass = 0;
  v.RoomHeight = static_cast<float>(H);
  v.SideTexture.fill(kSolidTexture);
  v.FaceTexture.fill(kSolidTexture);
  // Split floors without a floor door room show the split picture. The ceiling pass pairs the
  // splits with the pictures the other way round.
  if (S.FloorSplit == 1 && S.FloorDoorRoom == 0) v.FaceTexture.fill(kSplitPicture1);
  if (S.FloorSplit == 2 && S.FloorDoorRoom == 0) v.FaceTexture.fill(kSplitPicture2);

  TColor base = kWhite;
  // Untextured floors are cyan, or dark green when any corner reaches the room height.
  if (!scene_.Textured) {
    base = kCyan;
    for (double h : own) {
      if (h >= H) base = kDarkGreen;
    }
  }
  v.SideColour.fill(base);
  v.FaceColour = base;
  const uint8_t climb[4] = {S.ClimbFront, S.ClimbBack, S.ClimbLeft, S.ClimbRight};
  for (std::size_t s = 0; s < 4; ++s) {
    if (climb[s] != 0) v.SideColour[s] = kGrey;
  }
  // The low nibble of StepSound gives light blue. A nonzero high nibble overrides it: odd values
  // give dark green and even values give green, so 0x31 gives dark green. A death sector, and then
  // a wall door, override both.
  if ((S.StepSound & 0x0F) != 0) v.FaceColour = kLightBlue;
  if ((S.StepSound >> 4) != 0) v.FaceColour = ((S.StepSound >> 4) % 2 == 1) ? kDarkGreen : kGreen;
  if (S.Death != 0) v.FaceColour = kMaroon;
  if (S.WallDoorRoom != 0) {
    v.SideColour.fill(kMagenta);
    v.FaceColour = kMagenta;
  }
  Colours(S, v);

  for (int s = 0; s < 4; ++s) {
    if (FloorSideClosed(S, own, c, r, s)) v.SideTexture[static_cast<std::size_t>(s)] = 0;
  }
  bool meets = true;
  // H - e gives the ceiling height at each corner. With H = 10 and e = 4 the ceiling is at 6, and
  // a floor corner of 6 meets it; only if every corner meets is the first face texture cleared.
  for (std::size_t i = 0; i < 4; ++i) meets = meets && H - e[i] <= own[i];
  if (meets) v.FaceTexture[0] = 0;
  // Marks runs last, so a marked sector in Select mode still shows its mark texture even where the
  // face was cleared.
  Marks(S, S.FloorSplit, {6001, 6003, 6002, 6004}, {6007, 6008, 6005, 6006}, {6006, 6007, 6008, 6005}, v);
}

void TRoomWalk::CeilingView(const tcuarto_sector& S, int c, int r, tsector_view& v) const {
  const TCorners4 own = FloorCorners(S);
  const TCorners4 e = CeilingCorners(S);
  const double H = room_.Height;
  // The ceiling pass places its corners at the ceiling heights, while the meeting test below still
  // uses the floor corners.
  for (std::size_t i = 0; i < 4; ++i) v.Corners[i] = static_cast<float>(e[i]);
  v.Base = S.Ceiling;
  v.Pass = 1;
  v.RoomHeight = static_cast<float>(H);
  v.SideTexture.fill(kSolidTexture);
  v.FaceTexture.fill(kSolidTexture);
  if (S.CeilingSplit == 2 && S.CeilingDoorRoom == 0) v.FaceTexture.fill(kSplitPicture1);
  if (S.CeilingSplit == 1 && S.CeilingDoorRoom == 0) v.FaceTexture.fill(kSplitPicture2);

  const TColor base = scene_.Textured ? kWhite : kCyan;
  v.SideColour.fill(base);
  v.FaceColour = base;
  const uint8_t climb[4] = {S.ClimbFront, S.ClimbBack, S.ClimbLeft, S.ClimbRight};
  for (std::size_t s = 0; s < 4; ++s) {
    if (climb[s] != 0) v.SideColour[s] = kGrey;
  }
  if (S.Monkey != 0) v.FaceColour = kGrey;
  Colours(S, v);

  for (int s = 0; s < 4; ++s) {
    if (CeilingSideClosed(e, c, r, s)) v.SideTexture[static_cast<std::size_t>(s)] = 0;
  }
  bool meets = true;
  for (std::size_t i = 0; i < 4; ++i) meets = meets && H - e[i] <= own[i];
  const bool ring = r == 1 || r == room_.Depth || c == 1 || c == room_.Width;
  // A ring sector with a wall door room also loses its first ceiling face.
  if (meets || (ring && S.WallDoorRoom != 0)) v.FaceTexture[0] = 0;
  Marks(S, S.CeilingSplit, {6002, 6003, 6001, 6004}, {6006, 6007, 6008, 6005}, {6007, 6008, 6005, 6006}, v);
}

// The tag keeps room, kind 1, row and column, so each sector face can be picked.
void TRoomWalk::Pass(int room, bool ceiling) {
  TPickTag tag;
  tag.Kind = 1;
  tag.Room = static_cast<uint8_t>(room);
  // One base height serves the whole pass: the room's floor level, or its top for the ceiling
  // pass.
  const float Y = static_cast<float>(room_.Y + (ceiling ? room_.Height : 0));
  for (int c = 1; c <= room_.Width; ++c) {
    for (int r = 1; r <= room_.Depth; ++r) {
      const tcuarto_sector& S = room_.Sectors[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
      tsector_view v;
      if (ceiling) {
        CeilingView(S, c, r, v);
      } else {
        FloorView(S, c, r, v);
      }
      tag.Row = static_cast<uint8_t>(r);
      tag.Column = static_cast<uint8_t>(c);
      const auto X = static_cast<float>(room_.X + c - 1);
      // The same corner placement as Spot uses for objects, so markers line up with the sectors.
      const auto Z = static_cast<float>(-room_.Z - (r - 1));
      // The split for the pass goes with the view, and EmitSectorFaces draws the faces.
      EmitSectorFaces(scene_, S, tag, X, Y, Z, v, ceiling ? S.CeilingSplit : S.FloorSplit);
    }
  }
}

}  // namespace

void tr_scene::BuildRoomView(int room) {
  if (Project == nullptr) return;
  const tcuarto* r = ViewRoom(*Project, room);
  if (r == nullptr) return;
  TRoomWalk walk(*this, *r);
  // The floor pass runs before the ceiling pass, and either can be hidden on its own.
  if (!HideFloor) walk.Pass(room, false);
  if (!HideCeiling) walk.Pass(room, true);
}

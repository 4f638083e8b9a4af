// Rooms > Delete: the last room goes, and with it every reference that names
// it. What the project places in the room (items, cameras, flyby cameras,
// sound sources, triggers on its sectors) would be lost without a word, so
// the delete is refused while any of it is there.
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "editor/doors/door_editor.h"
#include "editor/doors/door_surface.h"
#include "editor/sector/editor_state.h"
#include "editor/sector/sector_editor.h"
#include "scene/scene.h"
#include "scene/validity.h"

namespace {

// Entries 1..count of a list, the count bounded by the list's capacity.
template <class List>
int CountInRoom(const List& list, int count, int room)
{
  // Entries are 1-based. The count is clamped to 0 through the list's capacity, so a negative
  // count finds nothing and an oversized one stops at the capacity.
  const int n = std::clamp(count, 0, static_cast<int>(list.Capacity()));
  int found = 0;
  for (int i = 1; i <= n; ++i)
    if (list[static_cast<size_t>(i)].Room == room) ++found;
  return found;
}

bool ParseNumber(std::string_view text, long long& value)
{
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return false;
  // Surrounding blanks and tabs are trimmed first, and from_chars must consume the whole rest. So
  // " 12 " gives 12, but "12a" and "+3" both fail.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string FilterWithoutRoom(std::string_view filter, int room)
{
  std::string out;
  size_t begin = 0;
  // The <= lets begin equal the size, so a trailing comma yields a final empty field. That field
  // is kept, and the output ends with the comma too.
  while (begin <= filter.size()) {
    const size_t comma = filter.find(',', begin);
    const bool last = comma == std::string_view::npos;
    const std::string_view field = filter.substr(begin, last ? std::string_view::npos : comma - begin);
    std::string kept(field);
    // The dash search starts one past the first non-blank character, so a leading minus sign
    // belongs to a single number rather than marking a range. For example, with room 7, "8-10" is
    // removed, "3-9" becomes "3-6", and "2-5" stays.
    const size_t dash = field.find('-', field.find_first_not_of(" \t") + 1);
    long long a = 0, b = 0;
    // A single number at or above the room is removed. For example, with room 7, "7" and "9" go,
    // but "3" stays. A field that does not parse is kept unchanged.
    if (dash == std::string_view::npos || dash == 0) {
      if (ParseNumber(field, a) && a >= room) kept.clear();
    } else if (ParseNumber(field.substr(0, dash), a) && ParseNumber(field.substr(dash + 1), b)) {
      // A reversed range names no room and stays as it is.
      if (a <= b && a >= room) kept.clear();
      else if (a <= b && b >= room) kept = std::to_string(a) + "-" + std::to_string(room - 1);
    }
    // A field emptied here is dropped together with its comma, while a field that was already
    // empty keeps its place. For example, room 7 turns "3,8,5" into "3,5".
    const bool dropped = kept.empty() && !field.empty();
    if (!dropped) out += kept;
    if (last) break;
    if (!dropped) out += ',';
    begin = comma + 1;
  }
  return out;
}

std::string TDoorEditor::RoomReferences(int room) const
{
  const tcuarto_list& p = project_;
  const int items = CountInRoom(p.Items, p.ItemCount, room);
  const int cameras = CountInRoom(p.Cameras, p.CameraCount, room);
  const int flybys = CountInRoom(p.Flybys, p.FlybyCount, room);
  const int sounds = CountInRoom(p.Sounds, p.SoundCount, room);
  // Triggers are counted over every stored sector of the room, not only the 1..Width by 1..Depth
  // grid.
  int triggers = 0;
  if (const tcuarto* r = RoomOf(p, room)) {
    for (const auto& column : r->Sectors)
      for (const tcuarto_sector& s : column)
        if (s.Trigger != 0) ++triggers;
  }
  std::string list;
  auto add = [&](int count, const char* what) {
    if (count == 0) return;
    if (!list.empty()) list += ", ";
    list += std::to_string(count) + " " + what;
  };
  add(items, "item(s)");
  add(cameras, "camera(s)");
  add(flybys, "flyby camera(s)");
  add(sounds, "sound source(s)");
  add(triggers, "trigger(s)");
  // An empty result means nothing holds the room. Otherwise the counts are joined, for example
  // "Room 5 cannot be deleted while it holds 2 item(s), 1 trigger(s)."
  if (list.empty()) return {};
  return "Room " + std::to_string(room) + " cannot be deleted while it holds " + list + ".";
}

void TDoorEditor::ClearDoorsNaming(int room, std::array<bool, 256>& changed)
{
  for (int r = 1; r <= project_.RoomCount; ++r) {
    // The room itself is skipped, because it is removed as a whole.
    if (r == room) continue;
    tcuarto* p = RoomOf(project_, r);
    if (p == nullptr) continue;
    if (p->AlternateRoom == room) p->AlternateRoom = 0;
    // Manual portal views that lead into the room go.
    const int views = std::min<int>(p->PortalCount, kMaxPortals);
    int kept = 0;
    // Portals are compacted in place over the 1-based slots. Kept views slide down in their order
    // and the freed tail is reset. For example, with room 5 deleted, views to 2, 5, 3 become 2, 3
    // plus an empty third slot.
    for (int i = 1; i <= views; ++i) {
      const tcuarto_portal v = p->Portals[static_cast<size_t>(i)];
      if (v.TargetRoom == room) {
        changed[static_cast<size_t>(r)] = true;
        continue;
      }
      p->Portals[static_cast<size_t>(++kept)] = v;
    }
    for (int i = kept + 1; i <= views; ++i) p->Portals[static_cast<size_t>(i)] = tcuarto_portal{};
    if (kept != views) {
      p->PortalCount = static_cast<uint8_t>(kept);
      // The current portal is capped at the new count, so it never points past the last kept view.
      p->CurrentPortal = static_cast<uint8_t>(std::min<int>(p->CurrentPortal, kept));
    }
    // Door sectors become what Clear Door makes of them.
    for (int x = 1; x <= p->Width; ++x)
      for (int z = 1; z <= p->Depth; ++z) {
        tcuarto_sector* s = SectorOf(*p, x, z);
        if (s == nullptr) continue;
        if (s->WallDoorRoom == room) {
          s->WallDoorRoom = 0;
          // Only border-ring sectors get their wall back: floor at the room height capped at 127
          // to fit the signed byte, ceiling 0. This is what Clear Door writes for a wall door.
          if (OnBorderRing(*p, x, z)) {
            s->Floor = static_cast<int8_t>(std::min<int>(p->Height, 127));
            s->Ceiling = 0;
          }
          changed[static_cast<size_t>(r)] = true;
        }
        for (bool ceiling : {false, true}) {
          if ((ceiling ? s->CeilingDoorRoom : s->FloorDoorRoom) != room) continue;
          // Each floor or ceiling door side is cleared as a whole face with the current texture,
          // as Clear Door does when no triangle button applies.
          WriteDoorSurface(sectors_, *p, r, x, z, ceiling, 0, -1, TDoorTriangle{});
          changed[static_cast<size_t>(r)] = true;
        }
      }
  }
}

void TDoorEditor::DeleteLastRoom()
{
  // Room 1 is never deleted, and only the last room can be, so the numbers of the remaining rooms
  // do not shift.
  if (project_.RoomCount <= 1) return;
  const int room = project_.RoomCount;
  // The refusal comes before the confirmation box, so the user is never asked about a delete that
  // cannot happen.
  const std::string held = RoomReferences(room);
  if (!held.empty()) {
    Message(held);
    return;
  }
  // A missing Confirm hook counts as Cancel.
  if (!Hooks.Confirm || !Hooks.Confirm(std::string(kDeleteQuestion))) return;

  // The array is indexed by room number. Room numbers fit in 0 to 255 because the count is stored
  // as a byte.
  std::array<bool, 256> changed{};
  ClearDoorsNaming(room, changed);
  // An undo copy of the room, or of a room whose doors changed, would bring
  // back what the delete removed.
  if (UndoRoomNumber == room || (UndoRoomNumber >= 1 && UndoRoomNumber <= 255 &&
                                 changed[static_cast<size_t>(UndoRoomNumber)])) {
    ClearUndoRooms();
  }
  // A start position in the deleted room falls back to {1, 2, 2}, in room 1, which always remains.
  if (project_.StartSector[0] == room) project_.StartSector = {1, 2, 2};
  // Using >= rather than == also clears any number above the deleted room.
  if (project_.NeighbourRoom >= room) project_.NeighbourRoom = 0;
  if (sectors_.CopiedBlock[0] >= room) sectors_.CopiedBlock = {};
  if (input_.LastPickRoom >= room) input_.ClearLastPick();
  scene_.RoomFilter = FilterWithoutRoom(scene_.RoomFilter, room);

  project_.RoomCount = static_cast<uint8_t>(room - 1);
  // Rooms keeps one slot more than the count, because room numbers run from 1.
  project_.Rooms.resize(static_cast<size_t>(project_.RoomCount) + 1);
  // Project and scene both select the new last room before the RoomDeleted hook redraws the list.
  project_.CurrentRoom = project_.RoomCount;
  scene_.CurrentRoom = project_.RoomCount;
  if (Hooks.RoomDeleted) Hooks.RoomDeleted();
  scene_.Invalidate(ViewPart::All);
  // The click comes last, after every reference to the room is gone and all views are invalidated.
  host_.ClickButton("SpeedButton45");
}

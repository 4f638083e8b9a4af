// The alternate-room pair kept symmetric when the room dialog writes a room.
#include "editor/rooms/room_editor.h"
#include "scene/validity.h"

void TRoomEditor::PairAlternate(int room, int oldPartner)
{
  tcuarto& r = project_.Rooms[static_cast<std::size_t>(room)];
  const auto partnerOf = [this](int number) -> tcuarto* {
    return number == 0 ? nullptr : RoomOf(project_, number);
  };
  int wanted = r.AlternateRoom;
  // Only another room of the project can be the alternate; any other number
  // is not taken and the room keeps its former partner.
  if (wanted != 0 && (wanted == room || partnerOf(wanted) == nullptr))
    wanted = oldPartner != room && partnerOf(oldPartner) != nullptr ? oldPartner : 0;
  r.AlternateRoom = static_cast<int16_t>(wanted);
  if (wanted == oldPartner && (wanted == 0 || partnerOf(wanted)->AlternateRoom == room)) return;
  // The former partner no longer points here.
  if (tcuarto* old = partnerOf(oldPartner); old != nullptr && oldPartner != wanted && old->AlternateRoom == room)
    old->AlternateRoom = 0;
  if (tcuarto* partner = partnerOf(wanted)) {
    // The new partner's own former partner no longer points at it.
    const int third = partner->AlternateRoom;
    if (tcuarto* t = partnerOf(third); t != nullptr && third != room && t->AlternateRoom == wanted)
      t->AlternateRoom = 0;
    partner->AlternateRoom = static_cast<int16_t>(room);
  }
}

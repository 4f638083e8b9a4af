// The room line of sight for many segments: the room's triangles are kept in
// a tree of bounding boxes, so a segment is tried only against the faces it
// passes near. Every answer equals RoomLineOfSight's for the room as it was
// when the TRoomSight was made.
#pragma once

#include <cstdint>
#include <vector>

#include "level/build/line_of_sight.h"

class TRoomSight {
 public:
  // room: the room's index (0-based); outside the level, a room with no faces.
  TRoomSight(const Ttrlevel& level, int32_t room);

  // As RoomLineOfSight(level, room, start..., end...).
  bool Clear(float startX, float startY, float startZ, float endX, float endY, float endZ) const;

 private:
  struct TBox {
    TVector3 Low{}, High{};
  };
  struct TEntry {
    TSightTriangle Corners{};
    TBox Box;
  };
  // A leaf holds entries [First, First + Count); an inner node (Count 0) has
  // its first child next to it and its second at Second.
  struct TNode {
    TBox Box;
    uint32_t First = 0, Count = 0, Second = 0;
  };

  uint32_t BuildNode(uint32_t first, uint32_t count);
  bool AnyBlocks(const TVector3& start, const TVector3& end) const;

  std::vector<TEntry> entries_;
  std::vector<TNode> nodes_;
  // Slivers and flat triangles, whose hits the float test can place away
  // from the triangle itself: tried on every segment.
  std::vector<TSightTriangle> always_;
  float longest_edge_ = 0.0f;
};

#include "level/build/room_sight.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr uint32_t kLeafSize = 4;

float Axis(const TVector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

double EdgeLength(const TVector3& a, const TVector3& b) {
  const double x = double{b.x} - a.x, y = double{b.y} - a.y, z = double{b.z} - a.z;
  return std::sqrt(x * x + y * y + z * z);
}

// Whether the triangle is well shaped: its area is not small against its
// longest edge. The segment test's rounding moves a hit by an amount that
// grows as the triangle narrows, so only such triangles are pruned by boxes.
bool WellShaped(const TSightTriangle& t, double& longest) {
  longest = std::max({EdgeLength(t[0], t[1]), EdgeLength(t[1], t[2]), EdgeLength(t[2], t[0])});
  const double ax = double{t[1].x} - t[0].x, ay = double{t[1].y} - t[0].y, az = double{t[1].z} - t[0].z;
  const double bx = double{t[2].x} - t[0].x, by = double{t[2].y} - t[0].y, bz = double{t[2].z} - t[0].z;
  const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
  const double doubleArea = std::sqrt(cx * cx + cy * cy + cz * cz);
  return longest > 0.0 && doubleArea >= longest * longest / 64.0;
}

// Whether the segment start + s * direction, s in 0..1, meets the box grown
// by margin on every side.
bool SegmentMeetsBox(const TVector3& start, const TVector3& direction, const TVector3& low, const TVector3& high,
                     float margin) {
  float from = 0.0f, to = 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    const float s = Axis(start, axis), d = Axis(direction, axis);
    const float lo = Axis(low, axis) - margin, hi = Axis(high, axis) + margin;
    if (d == 0.0f) {
      if (s < lo || s > hi) return false;
      continue;
    }
    float a = (lo - s) / d, b = (hi - s) / d;
    if (a > b) std::swap(a, b);
    from = std::max(from, a);
    to = std::min(to, b);
    if (from > to) return false;
  }
  return true;
}

}  // namespace

TRoomSight::TRoomSight(const Ttrlevel& level, int32_t room) {
  if (room < 0 || room >= static_cast<int32_t>(level.Rooms.size())) return;
  double longest = 0.0;
  ForEachSightTriangle(level.Rooms[static_cast<std::size_t>(room)], [&](const TSightTriangle& t) {
    double edge = 0.0;
    if (!WellShaped(t, edge)) {
      always_.push_back(t);
      return;
    }
    longest = std::max(longest, edge);
    TEntry e{t, {t[0], t[0]}};
    for (const TVector3& c : t) {
      e.Box.Low = {std::min(e.Box.Low.x, c.x), std::min(e.Box.Low.y, c.y), std::min(e.Box.Low.z, c.z)};
      e.Box.High = {std::max(e.Box.High.x, c.x), std::max(e.Box.High.y, c.y), std::max(e.Box.High.z, c.z)};
    }
    entries_.push_back(e);
  });
  longest_edge_ = static_cast<float>(longest);
  if (!entries_.empty()) {
    nodes_.reserve(2 * entries_.size() / kLeafSize + 2);
    BuildNode(0, static_cast<uint32_t>(entries_.size()));
  }
}

// Median split along the widest axis of the entries' box centres.
uint32_t TRoomSight::BuildNode(uint32_t first, uint32_t count) {
  const auto index = static_cast<uint32_t>(nodes_.size());
  nodes_.emplace_back();
  TBox box = entries_[first].Box;
  TBox centres{};
  for (uint32_t i = first; i < first + count; ++i) {
    const TBox& b = entries_[i].Box;
    box.Low = {std::min(box.Low.x, b.Low.x), std::min(box.Low.y, b.Low.y), std::min(box.Low.z, b.Low.z)};
    box.High = {std::max(box.High.x, b.High.x), std::max(box.High.y, b.High.y), std::max(box.High.z, b.High.z)};
    const TVector3 c{(b.Low.x + b.High.x) * 0.5f, (b.Low.y + b.High.y) * 0.5f, (b.Low.z + b.High.z) * 0.5f};
    if (i == first) centres = {c, c};
    centres.Low = {std::min(centres.Low.x, c.x), std::min(centres.Low.y, c.y), std::min(centres.Low.z, c.z)};
    centres.High = {std::max(centres.High.x, c.x), std::max(centres.High.y, c.y), std::max(centres.High.z, c.z)};
  }
  nodes_[index].Box = box;
  if (count <= kLeafSize) {
    nodes_[index].First = first;
    nodes_[index].Count = count;
    return index;
  }
  int axis = 0;
  float widest = -1.0f;
  for (int a = 0; a < 3; ++a) {
    const float w = Axis(centres.High, a) - Axis(centres.Low, a);
    if (w > widest) {
      widest = w;
      axis = a;
    }
  }
  const uint32_t half = count / 2;
  const auto centre = [axis](const TEntry& e) { return Axis(e.Box.Low, axis) + Axis(e.Box.High, axis); };
  std::nth_element(entries_.begin() + first, entries_.begin() + first + half, entries_.begin() + first + count,
                   [&](const TEntry& a, const TEntry& b) { return centre(a) < centre(b); });
  BuildNode(first, half);
  const uint32_t second = BuildNode(first + half, count - half);
  nodes_[index].Second = second;
  return index;
}

bool TRoomSight::Clear(float startX, float startY, float startZ, float endX, float endY, float endZ) const {
  return !AnyBlocks(TVector3{startX, -startY, startZ}, TVector3{endX, -endY, endZ});
}

bool TRoomSight::AnyBlocks(const TVector3& start, const TVector3& end) const {
  for (const TSightTriangle& t : always_) {
    if (TriangleBlocksSight(start, end, t)) return true;
  }
  const TVector3 direction{end.x - start.x, end.y - start.y, end.z - start.z};
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  const float values[] = {start.x, start.y, start.z, end.x, end.y, end.z, length};
  if (!std::all_of(std::begin(values), std::end(values), [](float v) { return std::isfinite(v); })) {
    // No box can be trusted with such a segment: every face is tried.
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const TEntry& e) { return TriangleBlocksSight(start, end, e.Corners); });
  }
  // The segment test works on differences from the start, so its rounding
  // grows with the segment's length and the size of the faces near it, not
  // with the distance from the origin. The margin is hundreds of times that
  // rounding; a face the grown box misses cannot be hit.
  const float margin = (1.0f + length + longest_edge_) / 512.0f;
  if (nodes_.empty() || !SegmentMeetsBox(start, direction, nodes_[0].Box.Low, nodes_[0].Box.High, margin)) {
    return false;
  }
  std::array<uint32_t, 64> stack{};
  std::size_t depth = 0;
  stack[depth++] = 0;
  while (depth > 0) {
    const TNode& node = nodes_[stack[--depth]];
    if (node.Count > 0) {
      for (uint32_t i = node.First; i < node.First + node.Count; ++i) {
        const TEntry& e = entries_[i];
        if (SegmentMeetsBox(start, direction, e.Box.Low, e.Box.High, margin) &&
            TriangleBlocksSight(start, end, e.Corners)) {
          return true;
        }
      }
      continue;
    }
    const uint32_t children[] = {static_cast<uint32_t>(&node - nodes_.data()) + 1, node.Second};
    for (const uint32_t child : children) {
      const TBox& b = nodes_[child].Box;
      if (SegmentMeetsBox(start, direction, b.Low, b.High, margin)) stack[depth++] = child;
    }
  }
  return false;
}

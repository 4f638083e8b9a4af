// Rooms of a given size with a fresh grid, for the generator tests.
#pragma once

#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "scene/project.h"
#include "scene/room_ops.h"

inline tcuarto MakeRoom(int width, int depth, int height) {
  tcuarto room;
  room.Width = static_cast<uint16_t>(width);
  room.Depth = static_cast<uint16_t>(depth);
  room.Height = static_cast<uint16_t>(height);
  ResetRoom(room);
  return room;
}

inline tcuarto_sector& At(tcuarto& room, int column, int row) {
  return room.Sectors.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(row));
}

inline const tcuarto_sector& At(const tcuarto& room, int column, int row) {
  return room.Sectors.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(row));
}

// A random source that hands out a fixed script of values and records the
// ranges it was asked for.
struct TScriptedRandom {
  std::deque<int> Values;
  std::vector<int> Ranges;
  int operator()(int n) {
    Ranges.push_back(n);
    if (Values.empty()) {
      ADD_FAILURE() << "random source asked for more values than scripted";
      return 0;
    }
    const int v = Values.front();
    Values.pop_front();
    return v;
  }
};

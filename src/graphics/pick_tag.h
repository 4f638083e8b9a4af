// The tag every collected vertex carries, naming what a click on its face hits.
#pragma once

#include <cstdint>

struct TPickTag {
  uint8_t Kind = 0;          // 0 nothing, 1 sector face, 2 ornament, 3 item, 4 camera or sink,
                             // 5 light, 6 manual portal view, 7 flyby camera, 8 sound source
  uint8_t Room = 0;
  uint16_t ObjectIndex = 0;
  uint8_t Row = 0;
  uint8_t Column = 0;
  uint8_t Upper = 0;         // 1 for a face of the part that hangs from the ceiling
  uint8_t Entry = 0;
  uint8_t FaceKind = 0;

  bool operator==(const TPickTag&) const = default;
};

// How a pick treats hidden faces (texture 9999), which the view draws as
// nothing.
enum class THiddenFaces : uint8_t {
  Skipped,      // they take no part: the pick goes through them
  BehindDrawn,  // found only where no drawn face lies at their depth
  AsDrawn,      // they meet the faces at their depth as a drawn face does:
                // the face drawn last (the higher slot) wins
};

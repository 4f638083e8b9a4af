// Small in-memory levels for the repacker's tests.
#pragma once

#include <cstdint>
#include <vector>

#include "level/level.h"
#include "level/mesh_list.h"

struct TSynthLevel {
  Ttrlevel level;
  Tmesh_list meshes;
};

// An empty loaded level of the version code with `pages` pages whose texels
// all differ (opaque 1-5-5-5 from TR2 on, indices 1..255 for TR1).
void MakeSynthLevel(TSynthLevel& s, int32_t code, int32_t pages);

// The texel a synthetic page holds at (x, y) of page p.
uint16_t SynthTexel16(int32_t p, int32_t x, int32_t y);
uint8_t SynthTexel8(int32_t p, int32_t x, int32_t y);
void SetTexel16(Ttrlevel& level, int32_t p, int32_t x, int32_t y, uint16_t texel);
uint16_t Texel16(const Ttrlevel& level, int32_t p, int32_t x, int32_t y);
uint8_t Texel8(const Ttrlevel& level, int32_t p, int32_t x, int32_t y);

// Appends an object texture whose corners span the inclusive box on the page;
// a triangle one leaves its fourth corner at 0. Returns its id.
uint16_t AddObjectTexture(Ttrlevel& level, uint16_t tile, uint8_t x0, uint8_t y0, uint8_t x1, uint8_t y1,
                          bool triangle = false);
// Appends a textured quad (or triangle) with the word to mesh m (made when
// missing).
void AddMeshQuad(Tmesh_list& meshes, std::size_t m, uint16_t word);
void AddMeshTriangle(Tmesh_list& meshes, std::size_t m, uint16_t word);
// Writes the hand-made mesh list into the level's mesh words and parses it
// back, as a loaded level has it.
void SyncMeshes(TSynthLevel& s);
// Appends a room (when room == NumRooms) or a face to room `room`.
void AddRoomRectangle(Ttrlevel& level, uint16_t room, uint16_t word);
void AddRoomTriangle(Ttrlevel& level, uint16_t room, uint16_t word);
// Appends a sprite texture in the version's form covering the inclusive box.
void AddSprite(Ttrlevel& level, uint16_t tile, uint8_t x0, uint8_t y0, uint8_t x1, uint8_t y1);
// Animated ranges: each inner list one range.
void SetAnimatedRanges(Ttrlevel& level, const std::vector<std::vector<uint16_t>>& ranges);

// The pixel box of an object texture as the tests compute it.
struct TBoxOf {
  int32_t x0, y0, x1, y1;
};
TBoxOf BoxOf(const tobject_texture& t, bool triangle);

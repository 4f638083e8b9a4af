// The base level's object meshes and moveables drawn into a drawing layer:
// the ornaments and items of the 3D view and the preview windows. The caller
// chooses the layer's slot and pick tag; these routines leave both, and the
// matrix stack and colour, as they found them.
#pragma once

#include <array>
#include <cstdint>

class Ttrlevel;
class Tmesh_list;
class TxGL;

// One game unit becomes scale / 100 scene units.
struct TMeshPlacement {
  double X = 0.0, Y = 0.0, Z = 0.0;
  float Facing = 0.0f;  // degrees about the vertical axis
  float Scale = 0.1f;
};

// Ttrlevel.DrawMesh. Centred draws at the mesh's centring offset and ignores
// the position and facing. colour: red in the low byte, then green, blue.
void DrawMesh(const Ttrlevel& level, TxGL& gl, int32_t firstTexture, const Tmesh_list& meshes,
              int32_t mesh, const TMeshPlacement& place, bool centred, bool fullBright, bool flat,
              uint32_t colour);

struct TMoveablePose {
  int32_t Animation = 0;
  int32_t Frame = 0;
  bool NoRootOffset = false;
  float XRotation = 0.0f, YRotation = 0.0f, ZRotation = 0.0f;  // extra, degrees
};

// Ttrlevel.DrawPlacedMoveable: moveable m in one frame, flat in the layer's
// current colour. A moveable without animations stands in its rest pose.
void DrawPlacedMoveable(const Ttrlevel& level, TxGL& gl, int32_t firstTexture, const Tmesh_list& meshes,
                        int32_t m, const TMeshPlacement& place, const TMoveablePose& pose);

// Ttrlevel.MoveableFrameBounds: minimum x, y, z and maximum x, y, z of the
// moveable in that frame, in game units with both z results negated. All
// zero for a moveable that cannot be drawn.
std::array<double, 6> MoveableFrameBounds(const Ttrlevel& level, TxGL& gl, const Tmesh_list& meshes,
                                          int32_t m, int32_t animation, int32_t frame);

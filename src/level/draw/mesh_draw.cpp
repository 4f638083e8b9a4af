/*
 * Draws level meshes and posed moveables through TxGL, and measures a moveable's bounding box in
 * one frame. DrawMesh paints the textured faces of a mesh and, before TR4, its coloured faces,
 * using TMeshPainter to turn mesh vertices into scaled, offset, shaded corners. WalkMoveable
 * follows a moveable's mesh tree, pushing and popping matrices and applying frame rotations, then
 * hands each mesh index to a visitor. DrawPlacedMoveable draws those meshes, and
 * MoveableFrameBounds folds their transformed face vertices into a box. Indices taken from level
 * data are range-checked, and faces or meshes that fail are skipped.
 */
#include "level/draw/mesh_draw.h"

#include <algorithm>
#include <cmath>

#include "graphics/ray_tests.h"
#include "graphics/txgl.h"
#include "level/draw/mesh_lookups.h"
#include "level/level.h"
#include "level/mesh_list.h"

namespace {

// A mesh index is valid only below the smaller of Count and the stored vector's size. Negative or
// larger indices give nullptr.
const tmesh_entry* MeshAt(const Tmesh_list& meshes, int32_t mesh) {
  const auto count = std::min<int64_t>(meshes.Count, static_cast<int64_t>(meshes.Meshes.size()));
  if (mesh < 0 || mesh >= count) return nullptr;
  return &meshes.Meshes[static_cast<std::size_t>(mesh)];
}

bool IndicesInside(const tmesh_entry& mesh, const uint16_t* indices, std::size_t n) {
  // The limit is the smaller of NumVertices and kMeshMaxVertices. A zero or negative NumVertices
  // therefore rejects every face.
  const auto count = std::min<int32_t>(mesh.NumVertices, static_cast<int32_t>(kMeshMaxVertices));
  return std::all_of(indices, indices + n, [count](uint16_t i) { return i < count; });
}

template <typename List>
int32_t FaceCount(int16_t stored, const List& list) {
  // Clamps the stored count to the range from 0 to the list's size, so a negative count draws
  // nothing and an oversized count stops at the list's end.
  return std::clamp<int32_t>(stored, 0, static_cast<int32_t>(list.size()));
}

// Per-vertex shade of a textured face: full unless the mesh carries light
// values instead of normals.
uint8_t VertexShade(const Ttrlevel& level, const tmesh_entry& mesh, uint16_t vertex, bool fullBright) {
  // Meshes with normals, or drawn full bright, are unshaded. Otherwise the light value is scaled
  // down by a version-dependent divisor and its low byte is subtracted from 255. On TR3, light
  // 4096 gives trunc(4096 / 32.121568) = 127 and a shade of 128. On TR1, light 8191 gives 63 and a
  // shade of 192.
  if (mesh.NumNormals >= 0 || fullBright) return 255;
  int32_t light = mesh.Lights[vertex];
  int32_t q = 0;
  if (level.VersionCode <= TR2_TRG) {
    q = static_cast<int32_t>(std::trunc(light / 128.498039));
  } else {
    light = std::min(light, 8191);
    q = static_cast<int32_t>(std::trunc(light / 32.121568));
  }
  return static_cast<uint8_t>(255 - (q & 0xFF));
}

// One face corner in drawing space, white unless shading changes it.
struct TCorner {
  float x = 0, y = 0, z = 0;
  uint8_t r = 255, g = 255, b = 255;
};

class TMeshPainter {
 public:
  TMeshPainter(const Ttrlevel& level, TxGL& gl, const tmesh_entry& mesh, double d, const double* offset,
               bool fullBright, uint32_t colour)
      : level_(level), gl_(gl), mesh_(mesh), d_(d), offset_(offset), fullBright_(fullBright), colour_(colour) {}

  // The position is divided by d and shifted by the offset, with y and z negated. When shaded,
  // each byte of colour_ (red lowest) is scaled by shade / 255. For example, 0xFFFFFF at shade 128
  // gives 128 in every channel.
  TCorner Corner(uint16_t i, bool shaded) const {
    const tmesh_vector& v = mesh_.Vertices[i];
    TCorner c;
    c.x = static_cast<float>(v[0] / d_ + offset_[0]);
    c.y = static_cast<float>(-v[1] / d_ + offset_[1]);
    c.z = static_cast<float>(-v[2] / d_ + offset_[2]);
    if (shaded) {
      const double s = VertexShade(level_, mesh_, i, fullBright_) / 255.0;
      c.r = static_cast<uint8_t>(std::trunc((colour_ & 0xFF) * s));
      c.g = static_cast<uint8_t>(std::trunc(((colour_ >> 8) & 0xFF) * s));
      c.b = static_cast<uint8_t>(std::trunc(((colour_ >> 16) & 0xFF) * s));
    }
    return c;
  }

  // A textured face of n (3 or 4) corners; false when it refers outside the
  // mesh or the object textures.
  void Textured(const uint16_t* idx, std::size_t n, uint16_t word, int32_t firstTexture, bool flat) {
    // The low 12 bits of the face word pick the object texture. That id must be below both the
    // vector's size and NumObjectTextures, or the face is skipped. The texture bound is the tile's
    // low 12 bits plus firstTexture.
    const uint32_t id = word & 0xFFF;
    if (!IndicesInside(mesh_, idx, n) || id >= level_.ObjectTextures.size() || id >= level_.NumObjectTextures) return;
    const std::array<float, 8> uv = TextureUVs(level_, id);
    gl_.SetTexture((level_.ObjectTextures[id].Tile & 0xFFF) + firstTexture);
    TCorner c[4];
    for (std::size_t i = 0; i < n; ++i) c[i] = Corner(idx[i], true);
    // Flat faces use the plain calls, which carry no per-corner colour. Otherwise the RGB calls
    // pass each corner's shade.
    if (n == 4 && flat) {
      gl_.AddQuad(c[0].x, c[0].y, c[0].z, uv[0], uv[1], c[1].x, c[1].y, c[1].z, uv[2], uv[3],
                  c[2].x, c[2].y, c[2].z, uv[4], uv[5], c[3].x, c[3].y, c[3].z, uv[6], uv[7]);
    } else if (n == 4) {
      gl_.AddQuadRGB(c[0].x, c[0].y, c[0].z, c[0].r, c[0].g, c[0].b, uv[0], uv[1],
                     c[1].x, c[1].y, c[1].z, c[1].r, c[1].g, c[1].b, uv[2], uv[3],
                     c[2].x, c[2].y, c[2].z, c[2].r, c[2].g, c[2].b, uv[4], uv[5],
                     c[3].x, c[3].y, c[3].z, c[3].r, c[3].g, c[3].b, uv[6], uv[7]);
    } else if (flat) {
      gl_.AddTriangle(c[0].x, c[0].y, c[0].z, uv[0], uv[1], c[1].x, c[1].y, c[1].z, uv[2], uv[3],
                      c[2].x, c[2].y, c[2].z, uv[4], uv[5]);
    } else {
      gl_.AddTriangleRGB(c[0].x, c[0].y, c[0].z, c[0].r, c[0].g, c[0].b, uv[0], uv[1],
                         c[1].x, c[1].y, c[1].z, c[1].r, c[1].g, c[1].b, uv[2], uv[3],
                         c[2].x, c[2].y, c[2].z, c[2].r, c[2].g, c[2].b, uv[4], uv[5]);
    }
  }

  void Coloured(const uint16_t* idx, std::size_t n, uint16_t word) {
    if (!IndicesInside(mesh_, idx, n)) return;
    // Coloured faces take one colour from the face word and map the unit square's corners as
    // texture coordinates. Corners are not shaded.
    const TFaceRGB rgb = FaceColour(level_, word);
    gl_.SetColor(rgb.Red, rgb.Green, rgb.Blue);
    TCorner c[4];
    for (std::size_t i = 0; i < n; ++i) c[i] = Corner(idx[i], false);
    if (n == 4) {
      gl_.AddQuad(c[0].x, c[0].y, c[0].z, 0, 0, c[1].x, c[1].y, c[1].z, 1, 0, c[2].x, c[2].y, c[2].z, 1, 1,
                  c[3].x, c[3].y, c[3].z, 0, 1);
    } else {
      gl_.AddTriangle(c[0].x, c[0].y, c[0].z, 0, 0, c[1].x, c[1].y, c[1].z, 1, 0, c[2].x, c[2].y, c[2].z, 1, 1);
    }
  }

 private:
  // The painter holds references and a pointer to three offset doubles. It must not outlive the
  // level, the GL object, the mesh or that offset array.
  const Ttrlevel& level_;
  TxGL& gl_;
  const tmesh_entry& mesh_;
  double d_;
  const double* offset_;
  bool fullBright_;
  uint32_t colour_;
};

// Calls visit(vertex index) for every vertex of every face the mesh draws.
template <typename Visit>
void ForEachFaceVertex(const Ttrlevel& level, const tmesh_entry& mesh, Visit visit) {
  // A face with any out-of-range index is skipped whole. A vertex shared by several faces is
  // visited once per face. From TR4 on, coloured faces are ignored, as DrawMesh ignores them.
  auto faces = [&](const auto& list, int16_t stored, std::size_t n) {
    for (int32_t f = 0; f < FaceCount(stored, list); ++f) {
      const uint16_t* idx = list[static_cast<std::size_t>(f)].Vertices.data();
      if (!IndicesInside(mesh, idx, n)) continue;
      for (std::size_t i = 0; i < n; ++i) visit(idx[i]);
    }
  };
  faces(mesh.TexturedRectangles, mesh.NumTexturedRectangles, 4);
  faces(mesh.TexturedTriangles, mesh.NumTexturedTriangles, 3);
  if (level.VersionCode >= TR4) return;
  faces(mesh.ColouredRectangles, mesh.NumColouredRectangles, 4);
  faces(mesh.ColouredTriangles, mesh.NumColouredTriangles, 3);
}

// The mesh of pointer s as mesh k (1-based) of moveable m, with the skin
// substitution; -1 when the pointer lies outside the table.
int32_t MoveableMesh(const Tmesh_list& meshes, int32_t m, uint32_t s, int32_t k) {
  // A zero mesh for pointer s means the skin mesh is used: the pointer SkinFirstPointer + k − 1,
  // unless this moveable and mesh number form the exempt pair. With SkinFirstPointer 100 and k 3,
  // pointer 102 is used. The sum is done in 64 bits so it cannot wrap.
  if (s >= meshes.PointerMesh.size()) return -1;
  const int32_t mesh = meshes.PointerMesh[s];
  const bool exempt = static_cast<uint32_t>(m) == meshes.SkinExemptMoveable &&
                      static_cast<uint32_t>(k) == meshes.SkinExemptMesh;
  if (mesh != 0 || exempt) return mesh;
  const uint64_t skin = uint64_t{meshes.SkinFirstPointer} + static_cast<uint64_t>(k) - 1;
  return skin < meshes.PointerMesh.size() ? meshes.PointerMesh[skin] : -1;
}

// The mesh-tree walk of one moveable in one frame. For each mesh, the layer's
// matrix is that mesh's and visit(mesh index) is called. The tree's own pops
// never reach below the walk's first matrix.
template <typename Visit>
void WalkMoveable(const Ttrlevel& level, TxGL& gl, const Tmesh_list& meshes, int32_t m, const TMoveablePose& pose,
                  double d, bool rootOffset, Visit visit) {
  const tmoveable& moveable = level.Moveables[static_cast<std::size_t>(m)];
  // A negative frame offset means rest pose. Angle words start after nine frame words, one more on
  // TR1 codes, and words 6–8 hold the root offset.
  const int32_t o = FrameOffset(level, m, pose.Animation, pose.Frame);
  const bool restPose = o < 0;  // no animation: no root offset, all angles 0
  const int64_t tr1Skip = level.VersionCode <= TR1_TUB ? 1 : 0;
  int64_t p = int64_t{o} + 9 + tr1Skip;
  uint64_t t = moveable.MeshTree;
  // Reads past the smaller of NumMeshTrees and the stored size give 0. That is no flags and no
  // offset.
  const uint64_t treeWords = std::min<uint64_t>(level.NumMeshTrees, level.MeshTrees.size());
  auto tree = [&](uint64_t i) { return i < treeWords ? level.MeshTrees[i] : 0; };
  int32_t pushed = 0;
  // Mesh 1 sits at the optional root offset. Every later mesh takes four tree words: flags, x, y,
  // z. Flag bit 1 pops, but only a matrix this walk pushed. Bit 2 pushes afterwards, so with both
  // bits set the parent is restored and saved again.
  for (int32_t k = 1; k <= moveable.NumMeshes; ++k) {
    float tx = 0, ty = 0, tz = 0;
    if (k == 1) {
      if (rootOffset && !restPose) {
        tx = static_cast<float>(FrameWord(level, int64_t{o} + 6) / d);
        ty = static_cast<float>(-FrameWord(level, int64_t{o} + 7) / d);
        tz = static_cast<float>(-FrameWord(level, int64_t{o} + 8) / d);
      }
    } else {
      const int32_t flags = tree(t);
      tx = static_cast<float>(tree(t + 1) / d);
      ty = static_cast<float>(-tree(t + 2) / d);
      tz = static_cast<float>(-tree(t + 3) / d);
      if ((flags & 1) != 0 && pushed > 0) {
        gl.PopMatrix();
        --pushed;
      }
      if ((flags & 2) != 0) {
        gl.PushMatrix();
        ++pushed;
      }
      t += 4;
    }
    TFrameAngles angles;
    // Each mesh in turn consumes its angle words from p. A negative frame zeroes the angles but p
    // still advances.
    if (!restPose) p += DecodeFrameAngles(level, p, angles);
    if (pose.Frame < 0) angles = {};
    gl.Translate(tx, ty, tz);
    gl.Rotate(0, -angles.Y, 0);
    gl.Rotate(-angles.X, 0, 0);
    gl.Rotate(0, 0, angles.Z);
    // Mesh k uses pointer StartingMesh + k − 1, so mesh 1 uses StartingMesh itself.
    const int32_t mesh = MoveableMesh(meshes, m, moveable.StartingMesh + static_cast<uint32_t>(k) - 1, k);
    if (mesh >= 0) visit(mesh);
  }
  // Leftover pushes are popped so the caller's matrix stack ends where it began.
  for (; pushed > 0; --pushed) gl.PopMatrix();
}

bool Drawable(const Ttrlevel& level, int32_t m) {
  return level.IsLoaded() && m >= 0 && static_cast<uint32_t>(m) < level.NumMoveables &&
         static_cast<std::size_t>(m) < level.Moveables.size();
}

}  // namespace

void DrawMesh(const Ttrlevel& level, TxGL& gl, int32_t firstTexture, const Tmesh_list& meshes, int32_t mesh,
              const TMeshPlacement& place, bool centred, bool fullBright, bool flat, uint32_t colour) {
  const tmesh_entry* entry = MeshAt(meshes, mesh);
  if (entry == nullptr) return;
  // Scale 2 gives d = 50, so vertex units are divided by 50. Centred meshes leave the matrix alone
  // and shift their vertices by CentringOffset instead. Placed meshes are translated and turned
  // inside a push that is popped at the end.
  const double d = 100.0 / place.Scale;
  static constexpr double kNoOffset[3] = {0.0, 0.0, 0.0};
  if (!centred) {
    gl.PushMatrix();
    gl.Translate(static_cast<float>(place.X), static_cast<float>(place.Y), static_cast<float>(place.Z));
    gl.Rotate(0, place.Facing, 0);
  }
  TMeshPainter painter(level, gl, *entry, d, centred ? entry->CentringOffset.data() : kNoOffset, fullBright, colour);
  for (int32_t f = 0; f < FaceCount(entry->NumTexturedRectangles, entry->TexturedRectangles); ++f) {
    const tmesh_rectangle& face = entry->TexturedRectangles[static_cast<std::size_t>(f)];
    painter.Textured(face.Vertices.data(), 4, face.Texture, firstTexture, flat);
  }
  for (int32_t f = 0; f < FaceCount(entry->NumTexturedTriangles, entry->TexturedTriangles); ++f) {
    const tmesh_triangle& face = entry->TexturedTriangles[static_cast<std::size_t>(f)];
    painter.Textured(face.Vertices.data(), 3, face.Texture, firstTexture, flat);
  }
  // Only pre-TR4 meshes carry coloured faces. The current colour is saved and restored around
  // them, with ColorFaceTexture bound.
  if (level.VersionCode < TR4) {
    gl.PushColor();
    gl.SetTexture(gl.ColorFaceTexture);
    for (int32_t f = 0; f < FaceCount(entry->NumColouredRectangles, entry->ColouredRectangles); ++f) {
      const tmesh_rectangle& face = entry->ColouredRectangles[static_cast<std::size_t>(f)];
      painter.Coloured(face.Vertices.data(), 4, face.Texture);
    }
    for (int32_t f = 0; f < FaceCount(entry->NumColouredTriangles, entry->ColouredTriangles); ++f) {
      const tmesh_triangle& face = entry->ColouredTriangles[static_cast<std::size_t>(f)];
      painter.Coloured(face.Vertices.data(), 3, face.Texture);
    }
    gl.PopColor();
  }
  if (!centred) gl.PopMatrix();
}

void DrawPlacedMoveable(const Ttrlevel& level, TxGL& gl, int32_t firstTexture, const Tmesh_list& meshes, int32_t m,
                        const TMeshPlacement& place, const TMoveablePose& pose) {
  if (!Drawable(level, m)) return;
  const double d = 100.0 / place.Scale;
  gl.PushMatrix();
  gl.Translate(static_cast<float>(place.X), static_cast<float>(place.Y), static_cast<float>(place.Z));
  gl.Rotate(pose.XRotation, place.Facing + pose.YRotation, pose.ZRotation);
  // Each mesh reuses place.Scale, so DrawMesh derives the same d. The walked matrix supplies each
  // mesh's position, and meshes are drawn full bright, flat and white.
  TMeshPlacement atOrigin;
  atOrigin.Scale = place.Scale;
  WalkMoveable(level, gl, meshes, m, pose, d, !pose.NoRootOffset, [&](int32_t mesh) {
    DrawMesh(level, gl, firstTexture, meshes, mesh, atOrigin, false, true, true, 0xFFFFFF);
  });
  gl.PopMatrix();
}

std::array<double, 6> MoveableFrameBounds(const Ttrlevel& level, TxGL& gl, const Tmesh_list& meshes, int32_t m,
                                          int32_t animation, int32_t frame) {
  // An undrawable moveable gives an all-zero box.
  if (!Drawable(level, m)) return {};
  // Minimums start at 32767 and maximums at −32768, so the first vertex replaces all six bounds.
  // With no vertices, the box keeps these starting values.
  std::array<double, 6> box = {32767, 32767, 32767, -32768, -32768, -32768};
  TMoveablePose pose;
  pose.Animation = animation;
  pose.Frame = frame;
  gl.PushMatrix();
  // Bounds use unit scale and no root offset. The surrounding push and pop leave the caller's
  // matrix unchanged.
  WalkMoveable(level, gl, meshes, m, pose, 1.0, false, [&](int32_t index) {
    const tmesh_entry* mesh = MeshAt(meshes, index);
    if (mesh == nullptr) return;
    ForEachFaceVertex(level, *mesh, [&](uint16_t i) {
      const tmesh_vector& v = mesh->Vertices[i];
      float p[3] = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(-v[2])};
      TransformPoint(p[0], p[1], p[2], gl.Matrix());
      for (std::size_t a = 0; a < 3; ++a) {
        box[a] = std::min<double>(box[a], p[a]);
        box[a + 3] = std::max<double>(box[a + 3], p[a]);
      }
    });
  });
  gl.PopMatrix();
  box[2] = -box[2];
  box[5] = -box[5];
  return box;
}

// A scene over a small project for the view builders' tests, and helpers
// that read faces back from the drawing layer.
#pragma once

#include <memory>
#include <vector>

#include "graphics/txgl.h"
#include "scene/project.h"
#include "scene/room_ops.h"
#include "scene/scene.h"

namespace view_test {

struct Scene {
  std::unique_ptr<tcuarto_list> project = std::make_unique<tcuarto_list>();
  std::unique_ptr<tr_scene> scene = std::make_unique<tr_scene>();

  // Room 1 (and more) of the given size, reset, at X 10, Y 0, Z 20.
  explicit Scene(uint16_t width = 5, uint16_t depth = 5, uint16_t height = 3, int rooms = 1) {
    project->RoomCount = static_cast<uint8_t>(rooms);
    project->Rooms.resize(static_cast<std::size_t>(rooms) + 1);
    for (int i = 1; i <= rooms; ++i) {
      tcuarto& r = project->Rooms[static_cast<std::size_t>(i)];
      r.Width = width;
      r.Depth = depth;
      r.Height = height;
      r.X = 10;
      r.Z = 20;
      ResetRoom(r);
    }
    project->CurrentRoom = 1;
    scene->Project = project.get();
    scene->GL.LoadIdentity();
  }
  tcuarto& Room(int i = 1) { return project->Rooms[static_cast<std::size_t>(i)]; }
  tcuarto_sector& Sector(int c, int r, int room = 1) {
    return Room(room).Sectors[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
  }
  TxGL& GL() { return scene->GL; }
  int32_t Count() const { return scene->GL.VertexList().Count(); }
  const TxGLVertex& V(int32_t i) const { return scene->GL.VertexList()[i]; }
};

// The four corners (1..4 at 0..3) of the quad whose six vertices start at i:
// AddQuad emits corners 2, 3, 1, 4, 1, 3.
inline std::array<TxGLVertex, 4> QuadAt(const TxGL& gl, int32_t i) {
  const TxGLVertexList& v = gl.VertexList();
  return {v[i + 2], v[i], v[i + 1], v[i + 3]};
}

inline uint32_t Colour(const TxGLVertex& v) {
  return static_cast<uint32_t>(v.Red) | (static_cast<uint32_t>(v.Green) << 8) | (static_cast<uint32_t>(v.Blue) << 16);
}

constexpr uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) { return uint32_t{r} | (uint32_t{g} << 8) | (uint32_t{b} << 16); }

}  // namespace view_test

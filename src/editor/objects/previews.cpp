/*
 * Builds the geometry for the static-mesh and item preview windows. Each draw call checks the
 * level and mesh list, then empties slot 0 of the layer's TxGL and draws one static mesh or one
 * moveable there. It then sorts the vertex list and rebuilds the layer's single vertex buffer.
 * SetUpPreviewLayer has to run first so that buffer 0 exists. The box functions give the camera's
 * target box without drawing; ItemPreviewBox uses the layer's TxGL for the frame bounds.
 */
#include "editor/objects/previews.h"

#include <algorithm>

#include "level/draw/mesh_draw.h"
#include "level/level.h"
#include "level/mesh_list.h"
#include "scene/scene.h"

namespace {

// The mesh entry of static mesh `line`, or -1.
int32_t StaticMeshEntry(const Ttrlevel& level, const Tmesh_list& meshes, int line)
{
  const auto statics = std::min<std::size_t>(level.NumStaticMeshes, level.StaticMeshes.size());
  if (line < 0 || static_cast<std::size_t>(line) >= statics) return -1;
  const uint16_t pointer = level.StaticMeshes[static_cast<std::size_t>(line)].Mesh;
  // The lookup takes two steps: the static's Mesh indexes PointerMesh, which gives the mesh-list
  // entry. Each step is bounds-checked, and a negative PointerMesh value also yields -1.
  if (pointer >= meshes.PointerMesh.size()) return -1;
  const int32_t mesh = meshes.PointerMesh[pointer];
  if (mesh < 0 || static_cast<std::size_t>(mesh) >= meshes.Meshes.size()) return -1;
  return mesh;
}

bool ValidMoveable(const Ttrlevel& level, int line)
{
  return line >= 0 && static_cast<std::size_t>(line) < std::min<std::size_t>(level.NumMoveables, level.Moveables.size());
}

void StartDrawing(TPreviewLayer& layer)
{
  // Slot 0 is cleared and the identity loaded before it is selected, so no geometry or transform
  // from the previous preview stays behind.
  layer.GL.ClearSlot(0);
  layer.GL.LoadIdentity();
  layer.GL.SetSlot(0);
}

bool Finish(TPreviewLayer& layer)
{
  // The vertex list is sorted before the buffers are built. The result counts only what landed in
  // slot 0, so an invalid line still rebuilds the buffer, now empty, and returns false.
  layer.GL.VertexList().Sort();
  layer.GL.BuildBuffers(layer.Buffers, 0);
  return layer.GL.SlotCount(0) > 0;
}

}  // namespace

void SetUpPreviewLayer(TPreviewLayer& layer, int32_t colorFaceTexture)
{
  // The count is set first so that Items[0] exists before it is referenced.
  SetVertexBufferCount(layer.Buffers, 1);
  Tvbuffer& buffer = layer.Buffers.Items[0];
  buffer.FillMode = 3;
  buffer.FallbackTexture = kSolidTexture;
  buffer.OneTexture = false;
  layer.GL.ColorFaceTexture = colorFaceTexture;
  layer.GL.LoadIdentity();
}

bool PreviewMeshesReady(const Ttrlevel* level, const Tmesh_list* meshes)
{
  // Null pointers give false, so callers may pass either pointer null; NumMeshPointers and Count
  // must both be nonzero.
  return level != nullptr && meshes != nullptr && level->NumMeshPointers != 0 && meshes->Count > 0;
}

bool DrawStaticPreview(TPreviewLayer& layer, const Ttrlevel* level, const Tmesh_list* meshes, int line,
                       bool noLights)
{
  if (!PreviewMeshesReady(level, meshes)) return false;
  StartDrawing(layer);
  const int32_t mesh = StaticMeshEntry(*level, *meshes, line);
  // An invalid line skips the draw but still goes through Finish, so the preview ends up empty
  // rather than keeping the old mesh.
  if (mesh >= 0) {
    TMeshPlacement place;
    place.Scale = 1.0f;
    DrawMesh(*level, layer.GL, kFirstLevelPage, *meshes, mesh, place, true, noLights, false, 0xFFFFFF);
  }
  return Finish(layer);
}

bool DrawItemPreview(TPreviewLayer& layer, const Ttrlevel* level, const Tmesh_list* meshes, int line)
{
  if (!PreviewMeshesReady(level, meshes)) return false;
  StartDrawing(layer);
  if (ValidMoveable(*level, line)) {
    TMeshPlacement place;
    place.Scale = 1.0f;
    TMoveablePose pose;
    pose.NoRootOffset = true;
    DrawPlacedMoveable(*level, layer.GL, kFirstLevelPage, *meshes, line, place, pose);
  }
  return Finish(layer);
}

bool StaticPreviewBox(const Ttrlevel* level, const Tmesh_list* meshes, int line, std::array<double, 6>& box)
{
  if (!PreviewMeshesReady(level, meshes)) return false;
  const int32_t mesh = StaticMeshEntry(*level, *meshes, line);
  if (mesh < 0) return false;
  // i % 3 gives the maximum corner (indices 3..5) the same offsets as the minimum corner; for
  // example, Bounds[4] gets CentringOffset[1].
  const tmesh_entry& entry = meshes->Meshes[static_cast<std::size_t>(mesh)];
  // Moved by the centring offset, like the drawn mesh.
  for (std::size_t i = 0; i < 6; ++i) box[i] = entry.Bounds[i] + entry.CentringOffset[i % 3];
  return true;
}

bool ItemPreviewBox(TPreviewLayer& layer, const Ttrlevel* level, const Tmesh_list* meshes, int line,
                    std::array<double, 6>& box)
{
  if (!PreviewMeshesReady(level, meshes) || !ValidMoveable(*level, line)) return false;
  // The matrix is reset first so that no transform left from drawing enters the frame bounds.
  layer.GL.LoadIdentity();
  // The bounds are divided by 100 and y and z are negated; for example, b[1] = -512 becomes box[1]
  // = 5.12.
  const std::array<double, 6> b = MoveableFrameBounds(*level, layer.GL, *meshes, line, 0, 0);
  // Game units to scene units, y and z turned over.
  box = {b[0] / 100.0, -b[1] / 100.0, -b[2] / 100.0, b[3] / 100.0, -b[4] / 100.0, -b[5] / 100.0};
  return true;
}

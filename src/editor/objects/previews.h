// What the static-mesh and item preview windows draw: one mesh or moveable
// of the base level in a drawing layer of their own, with one vertex buffer,
// and the box their camera centres on. Free of the toolkit; the windows own
// the viewport that draws the buffer.
#pragma once

#include <array>
#include <cstdint>

#include "graphics/txgl.h"
#include "graphics/vertex_buffer.h"

class Ttrlevel;
class Tmesh_list;

struct TPreviewLayer {
  TxGL GL;
  TVertexBuffer_array Buffers;
};

// One solid buffer drawn with the fallback texture, the one-texture switch
// off; flat faces use the given texture.
void SetUpPreviewLayer(TPreviewLayer& layer, int32_t colorFaceTexture);

// Whether the base level has object meshes to draw from.
bool PreviewMeshesReady(const Ttrlevel* level, const Tmesh_list* meshes);

// Empties the layer and draws static mesh `line` of the level (centred on
// its middle, full-bright with noLights, white) into buffer 0; nothing
// without meshes or for a line the level does not hold. False when nothing
// was drawn.
bool DrawStaticPreview(TPreviewLayer& layer, const Ttrlevel* level, const Tmesh_list* meshes, int line,
                       bool noLights);
// The same for the level's moveable `line`, centred, in its first frame.
bool DrawItemPreview(TPreviewLayer& layer, const Ttrlevel* level, const Tmesh_list* meshes, int line);

// The box the camera centres on: minimum x, y, z, maximum x, y, z in scene
// units. False (box unchanged) when the line names nothing drawable.
bool StaticPreviewBox(const Ttrlevel* level, const Tmesh_list* meshes, int line, std::array<double, 6>& box);
bool ItemPreviewBox(TPreviewLayer& layer, const Ttrlevel* level, const Tmesh_list* meshes, int line,
                    std::array<double, 6>& box);

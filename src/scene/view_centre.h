// The "CENTER" button of the 3D view: the scene box and translation fitted to
// the current room, the camera fitted to the box, and the whole scene marked
// for rebuilding.
#pragma once

class tr_scene;
class TGLViewport;

void CentreViewOnRoom(tr_scene& scene, TGLViewport& viewport);

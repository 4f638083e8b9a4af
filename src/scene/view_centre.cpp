/*
 * CentreOnRoom must run first: the viewport takes the new box and translation, then fits the
 * camera to them.
 */
#include "scene/view_centre.h"

#include "graphics/viewport.h"
#include "scene/scene.h"

void CentreViewOnRoom(tr_scene& scene, TGLViewport& viewport) {
  scene.CentreOnRoom();
  viewport.SetSceneBox(scene.BoxMin, scene.BoxMax, scene.Translation);
  viewport.FitToScene();
  scene.Invalidate(ViewPart::All);
}

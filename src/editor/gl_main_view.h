// The program's main 3D view: a viewport with its camera on an OpenGL
// view control, drawn through the one device.
#pragma once

#include "editor/main_view.h"

// Start options that create the OpenGL Direct3D object and this view.
TEditorStartOptions GlStartOptions();

// Releases the texture store's textures, the device and the Direct3D
// object, in that order, at the end of the program.
void FinishGlViews();

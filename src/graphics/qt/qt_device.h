// The device's OpenGL context in the program: an off-screen context in Qt's
// share group, so every view's window can show the frames drawn in it.
// Qt::AA_ShareOpenGLContexts must be set before the QApplication is made.
#pragma once

#include <memory>

#include "platform/d3d8/gl_device.h"

// nullptr when Qt cannot give an OpenGL 3.3 core context.
std::shared_ptr<d3d8::ContextBinding> CreateQtDeviceContext();

// Makes CreateDirect3D use the OpenGL device on that context.
void InstallQtDirect3D();

// Shows the graphics engine's messages in Qt's plain message box.
void InstallQtGraphicsMessages();

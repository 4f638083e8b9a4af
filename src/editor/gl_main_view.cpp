/*
 * Puts the editor's main 3D view on OpenGL. TGLMainView owns a view widget, a camera and a
 * viewport; it passes the widget's mouse events and the viewport's scene building on to the
 * TMainView3D hooks, and hands picking and layer building to the scene's GL object. GlStartOptions
 * gives the editor factories for the Direct3D object, with a picture loader set for texture
 * buffers, and for this view; FinishGlViews releases them at the end.
 */
#include "editor/gl_main_view.h"

#include <exception>

#include "graphics/camera.h"
#include "graphics/device.h"
#include "graphics/qt/gl_view_widget.h"
#include "graphics/qt/qt_device.h"
#include "graphics/texture_store.h"
#include "graphics/viewport.h"
#include "platform/picture/picture.h"
#include "scene/scene.h"

namespace {

class TGLMainView final : public TMainView3D {
 public:
  explicit TGLMainView(QWidget* parent) : widget_(new TGLViewWidget(parent)), viewport_(parent)
  {
    // The viewport keeps a pointer to the member camera, which lives as long as the view.
    viewport_.SetCamera(&camera_);
    // The window's handlers, which the viewport's navigation hooks call
    // after their own.
    widget_->OnMouseDown = [this](TShiftState s, int x, int y) { Forward(OnMouseDown, s, x, y); };
    widget_->OnMouseMove = [this](TShiftState s, int x, int y) { Forward(OnMouseMove, s, x, y); };
    widget_->OnMouseUp = [this](TShiftState s, int x, int y) { Forward(OnMouseUp, s, x, y); };
    viewport_.Attach(*widget_);
    // Scene building is left to the owner's OnBuildScene; with none set the callback does nothing.
    viewport_.BuildScene = [this](TGLViewport&) {
      if (OnBuildScene) OnBuildScene();
    };
  }

  QWidget* Panel() override { return widget_; }
  void SetScene(tr_scene* scene) override
  {
    TMainView3D::SetScene(scene);
    // A null scene clears the viewport's buffers as well; otherwise the viewport draws the scene's
    // layers.
    viewport_.Buffers = scene != nullptr ? &scene->Layers : nullptr;
  }
  void SetBuffers(TVertexBuffer_array* buffers) override
  {
    TMainView3D::SetBuffers(buffers);
    viewport_.Buffers = buffers;
  }
  void Rebuild() override
  {
    ++Rebuilds;
    viewport_.Rebuild();
  }
  void Render() override { viewport_.Render(); }
  void MoveBy(float a, float b, float c) override { viewport_.MoveBy(a, b, c); }
  void SetSceneBox(const double minimum[3], const double maximum[3], const double offset[3]) override
  {
    viewport_.SetSceneBox(minimum, maximum, offset);
  }
  void FitToScene() override { viewport_.FitToScene(); }
  void SetBackColor(uint32_t colour) override { viewport_.SetBackColor(colour); }
  bool Pick(int x, int y, TPickTag& tag, THiddenFaces hiddenFaces) override
  {
    // The tag is reset first, so a miss or a missing scene returns false with an empty tag rather
    // than the previous hit.
    tag = TPickTag{};
    return scene_ != nullptr && scene_->GL.PickTriangle(viewport_, x, y, tag, hiddenFaces);
  }
  bool PickInSlot(int x, int y, TPickTag& tag, int slot) override
  {
    tag = TPickTag{};
    return scene_ != nullptr && scene_->GL.PickTriangleInSlot(viewport_, x, y, tag, slot);
  }
  void BuildLayer(int slot) override
  {
    if (scene_ != nullptr) scene_->GL.BuildBuffers(scene_->Layers, slot);
  }
  bool AddTextureFile(int number, const QString& fileName) override
  {
    // Any standard exception from the store is turned into a plain false.
    try {
      return TextureStore.AddFile(number, fileName.toStdString());
    } catch (const std::exception&) {
      return false;
    }
  }
  // These return references, so callers change the camera's factors in place.
  double& Rotation() override { return camera_.RotationFactor; }
  double& Translation() override { return camera_.TranslationFactor; }
  double& Scale() override { return camera_.ScaleFactor; }

 private:
  static void Forward(const TPanelMouse& handler, TShiftState shift, int x, int y)
  {
    if (handler) handler(shift, x, y);
  }

  TGLViewWidget* widget_;
  TGLCamera camera_;
  TGLViewport viewport_;
};

}  // namespace

TEditorStartOptions GlStartOptions()
{
  TEditorStartOptions options;
  options.createDirect3D = [] {
    // The Qt device is installed and the picture loader is set before the Direct3D object is
    // created.
    InstallQtDirect3D();
    Td3dTexture_buffer::SetPictureLoader(
        [](const std::string& fileName, TBitmap& bitmap) { bitmap = LoadPicture(fileName); });
    return CreateDirect3D();
  };
  options.createMainView = [](QWidget* parent) -> std::unique_ptr<TMainView3D> {
    return std::make_unique<TGLMainView>(parent);
  };
  return options;
}

void FinishGlViews()
{
  TextureStore.Destroy();
  ReleaseDirect3D();
}

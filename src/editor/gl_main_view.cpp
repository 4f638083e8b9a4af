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
    viewport_.SetCamera(&camera_);
    viewport_.Attach(*widget_);
    // Until a scene is set each frame shows the empty view.
    viewport_.BuildScene = [](TGLViewport&) {};
  }

  void SetScene(tr_scene* scene) override
  {
    viewport_.Buffers = scene != nullptr ? &scene->Layers : nullptr;
    // DrawSceneCallback: nothing is rebuilt while the 2D map hides the panel.
    viewport_.BuildScene = [this, scene](TGLViewport&) {
      if (scene != nullptr && widget_->isVisible()) scene->Update();
    };
  }

  QWidget* Panel() override { return widget_; }
  void Rebuild() override
  {
    ++Rebuilds;
    viewport_.Rebuild();
  }
  void Center() override
  {
    viewport_.FitToScene();
    Rebuild();
  }
  void SetBackColor(uint32_t colour) override { viewport_.SetBackColor(colour); }
  bool AddTextureFile(int number, const QString& fileName) override
  {
    try {
      return TextureStore.AddFile(number, fileName.toStdString());
    } catch (const std::exception&) {
      return false;
    }
  }
  double& Rotation() override { return camera_.RotationFactor; }
  double& Translation() override { return camera_.TranslationFactor; }
  double& Scale() override { return camera_.ScaleFactor; }

 private:
  TGLViewWidget* widget_;
  TGLCamera camera_;
  TGLViewport viewport_;
};

}  // namespace

TEditorStartOptions GlStartOptions()
{
  TEditorStartOptions options;
  options.createDirect3D = [] {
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

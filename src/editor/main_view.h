// What the main window needs of its 3D view. The program puts the
// Direct3D view on Panel1; tests that run without an OpenGL display use a
// plain panel that draws nothing and answers picks as the test says.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "editor/input/scene_view.h"
#include "graphics/shift_state.h"

class tr_scene;
struct TVertexBuffer_array;

class TMainView3D : public TSceneView {
 public:
  using TPanelMouse = std::function<void(TShiftState shift, int x, int y)>;

  // The control the view draws on (Panel1).
  virtual QWidget* Panel() = 0;
  // The scene whose layers the view draws and picks in (not owned).
  virtual void SetScene(tr_scene* scene) { scene_ = scene; }
  tr_scene* Scene() const { return scene_; }
  // Draws these buffers instead of a scene's layers (the preview windows).
  virtual void SetBuffers(TVertexBuffer_array* buffers) { buffers_ = buffers; }
  // Puts a picture file into the texture store under the number; false when
  // the file cannot be read as a picture.
  virtual bool AddTextureFile(int number, const QString& fileName) = 0;

  // The camera's mouse factors (settings `rotation`, `translation`, `scale`).
  virtual double& Rotation() = 0;
  virtual double& Translation() = 0;
  virtual double& Scale() = 0;

  bool Shown() const override;

  // The mouse on the panel, after the view's own navigation.
  TPanelMouse OnMouseDown, OnMouseMove, OnMouseUp;
  // Runs before a frame whose scene is marked not built.
  std::function<void()> OnBuildScene;
  int Rebuilds = 0;  // frames asked for with the scene marked not built

 protected:
  tr_scene* scene_ = nullptr;
  TVertexBuffer_array* buffers_ = nullptr;
};

// A panel without a device. It counts what it is asked to draw and answers
// picks through PickHook.
class TPlainMainView final : public TMainView3D {
 public:
  explicit TPlainMainView(QWidget* parent);
  QWidget* Panel() override { return panel_; }
  void Rebuild() override { ++Rebuilds; }
  void Render() override { ++Renders; }
  void MoveBy(float a, float b, float c) override { Moves.push_back({a, b, c}); }
  void SetSceneBox(const double minimum[3], const double maximum[3], const double offset[3]) override;
  void FitToScene() override { ++Fits; }
  void SetBackColor(uint32_t systemColour) override { BackColor = systemColour; }
  // Without a hook nothing is under the pointer. Slot -1: every slot.
  bool Pick(int x, int y, TPickTag& tag, THiddenFaces) override { return PickInSlot(x, y, tag, -1); }
  bool PickInSlot(int x, int y, TPickTag& tag, int slot) override;
  void BuildLayer(int slot) override { BuiltLayers.push_back(slot); }
  bool AddTextureFile(int number, const QString& fileName) override;
  double& Rotation() override { return rotation_; }
  double& Translation() override { return translation_; }
  double& Scale() override { return scale_; }

  std::function<bool(int x, int y, TPickTag& tag, int slot)> PickHook;
  int Renders = 0;
  int Fits = 0;
  uint32_t BackColor = 0xFFFFFF;
  std::vector<std::array<float, 3>> Moves;
  std::vector<int> BuiltLayers;
  std::array<double, 9> SceneBox{};  // minimum, maximum, offset

 private:
  QWidget* panel_;
  double rotation_ = 50.0;
  double translation_ = 2.0;
  double scale_ = 5.0;
};

// How the program makes its view and its Direct3D object.
struct TEditorStartOptions {
  // Empty: the folder of the running program.
  QString programFolder;
  // Empty: Direct3D is always there (tests without a device).
  std::function<bool()> createDirect3D;
  // Empty: a plain panel.
  std::function<std::unique_ptr<TMainView3D>(QWidget* parent)> createMainView;
};

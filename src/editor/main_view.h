// What the main window needs of its 3D view. The program puts the
// Direct3D view on Panel1; tests that run without an OpenGL display use a
// plain panel that draws nothing.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class tr_scene;

class TMainView3D {
 public:
  virtual ~TMainView3D() = default;
  // The scene the view draws: its layers are the view's buffers, and each
  // frame that builds the scene runs its update while the panel is shown.
  virtual void SetScene(tr_scene* /*scene*/) {}
  // The control the view draws on (Panel1).
  virtual QWidget* Panel() = 0;
  // Marks the scene not built and draws one frame.
  virtual void Rebuild() = 0;
  // Centres the view on the scene (the "CENTER" button) and rebuilds.
  virtual void Center() = 0;
  virtual void SetBackColor(uint32_t systemColour) = 0;
  // Puts a picture file into the texture store under the number; false when
  // the file cannot be read as a picture.
  virtual bool AddTextureFile(int number, const QString& fileName) = 0;

  // The camera's mouse factors (settings `rotation`, `translation`, `scale`).
  virtual double& Rotation() = 0;
  virtual double& Translation() = 0;
  virtual double& Scale() = 0;
  int Rebuilds = 0;  // frames asked for
};

// A panel without a device.
class TPlainMainView final : public TMainView3D {
 public:
  explicit TPlainMainView(QWidget* parent);
  QWidget* Panel() override { return panel_; }
  void Rebuild() override { ++Rebuilds; }
  void Center() override { ++Rebuilds; }
  void SetBackColor(uint32_t) override {}
  bool AddTextureFile(int number, const QString& fileName) override;
  double& Rotation() override { return rotation_; }
  double& Translation() override { return translation_; }
  double& Scale() override { return scale_; }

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

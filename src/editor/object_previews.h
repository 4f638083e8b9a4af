// The static-mesh and item preview windows: a 3D view of their own on the
// device, drawing the mesh or moveable chosen in the list on white, with
// "Center", "Auto" and (for static meshes) "No Lights".
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "editor/main_view.h"
#include "editor/objects/previews.h"

class QCheckBox;
class QDialog;
class TRegisteredWindow;
class TSession;

class TObjectPreview : public QObject {
 public:
  enum class TKind { StaticMesh, Item };
  // The line of the list the preview shows (-1 none).
  using TLine = std::function<int()>;

  // autoField follows the "Auto" box. The controls are registered in the
  // window's entry, in their order, for the translator.
  TObjectPreview(QDialog& window, TRegisteredWindow& entry, TKind kind, std::unique_ptr<TMainView3D> view,
                 TSession& session, TLine line, bool* autoField);
  ~TObjectPreview() override;

  // "Center": the camera on the mesh's box, then a new frame.
  void Centre();
  // A new frame of the preview.
  void Redraw();
  bool AutoChecked() const;
  TMainView3D& View() { return *view_; }
  TPreviewLayer& Layer() { return layer_; }

 private:
  void Draw();

  TKind kind_;
  std::unique_ptr<TMainView3D> view_;
  TSession& session_;
  TLine line_;
  TPreviewLayer layer_;
  QCheckBox* auto_ = nullptr;
  QCheckBox* noLights_ = nullptr;
};

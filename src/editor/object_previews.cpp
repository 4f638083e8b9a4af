/*
 * Builds one preview window's view and controls in the constructor, then draws the selected static
 * mesh or moveable each time the view rebuilds its scene. The view calls Draw through
 * OnBuildScene, so Redraw and Centre never draw directly: they only ask the view to rebuild. Each
 * draw reads the base level and mesh list from the session, and the line from the line_ callback,
 * afresh. The vertex buffers in layer_ are owned here and freed in the destructor.
 */
#include "editor/object_previews.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

#include "editor/translator/qt/control_registry.h"
#include "scene/scene.h"
#include "scene/session.h"

TObjectPreview::TObjectPreview(QDialog& window, TRegisteredWindow& entry, TKind kind, std::unique_ptr<TMainView3D> view,
                               TSession& session, TLine line, bool* autoField)
    : QObject(&window), kind_(kind), view_(std::move(view)), session_(session), line_(std::move(line))
{
  // When the main scene's ColorFaceTexture is 0, the layer is set up with kColoredTexture instead.
  SetUpPreviewLayer(layer_, session_.MainScene.GL.ColorFaceTexture != 0 ? session_.MainScene.GL.ColorFaceTexture
                                                                        : kColoredTexture);
  QWidget* panel = view_->Panel();
  panel->setParent(&window);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setGeometry(0, 0, 214, 217);
  panel->show();
  entry.Add("Panel1", panel);
  view_->SetBuffers(&layer_.Buffers);
  view_->SetBackColor(0xFFFFFF);
  view_->OnBuildScene = [this] { Draw(); };

  auto* centre = new QPushButton(QStringLiteral("Center"), &window);
  centre->setObjectName(QStringLiteral("Button1"));
  centre->setGeometry(4, 222, 60, 22);
  entry.Add("Button1", centre);
  connect(centre, &QPushButton::clicked, this, [this] { Centre(); });
  auto_ = new QCheckBox(QStringLiteral("Auto"), &window);
  auto_->setObjectName(QStringLiteral("CheckBox1"));
  auto_->setGeometry(70, 224, 60, 18);
  auto_->setChecked(true);
  auto_->setStatusTip(QStringLiteral("Automatic Camera centered"));
  entry.Add("CheckBox1", auto_);
  *autoField = true;
  connect(auto_, &QCheckBox::toggled, this, [autoField](bool on) { *autoField = on; });
  // Only static-mesh previews get noLights_; Draw reads it only for that kind, so for items it
  // stays null and unread. It is connected to clicked, not toggled, so only a click by the user
  // redraws.
  if (kind_ == TKind::StaticMesh) {
    noLights_ = new QCheckBox(QStringLiteral("No Lights"), &window);
    noLights_->setObjectName(QStringLiteral("CheckBox2"));
    noLights_->setGeometry(130, 224, 80, 18);
    noLights_->setChecked(true);
    noLights_->setStatusTip(QStringLiteral("do not show preview with shades"));
    entry.Add("CheckBox2", noLights_);
    connect(noLights_, &QCheckBox::clicked, this, [this] { Redraw(); });
  }
}

TObjectPreview::~TObjectPreview() { FreeVertexBuffers(layer_.Buffers); }

bool TObjectPreview::AutoChecked() const { return auto_->isChecked(); }

void TObjectPreview::Draw()
{
  const Ttrlevel* level = session_.BaseLevel.get();
  const Tmesh_list* meshes = session_.BaseMeshList.get();
  if (!PreviewMeshesReady(level, meshes)) {
    // Without a base level nothing is shown, never the meshes of the level
    // that was in use before, whose pages are gone.
    layer_.GL.ClearSlot(0);
    layer_.GL.BuildBuffers(layer_.Buffers, 0);
    return;
  }
  if (kind_ == TKind::StaticMesh)
    DrawStaticPreview(layer_, level, meshes, line_(), noLights_->isChecked());
  else
    DrawItemPreview(layer_, level, meshes, line_());
}

void TObjectPreview::Redraw() { view_->Rebuild(); }

void TObjectPreview::Centre()
{
  const Ttrlevel* level = session_.BaseLevel.get();
  const Tmesh_list* meshes = session_.BaseMeshList.get();
  std::array<double, 6> box{};
  // Only the item box needs layer_. The six values go to SetSceneBox as two triples, box.data()
  // and box.data() + 3; when no box is found the camera stays where it was and only a new frame is
  // drawn.
  const bool found = kind_ == TKind::StaticMesh ? StaticPreviewBox(level, meshes, line_(), box)
                                                : ItemPreviewBox(layer_, level, meshes, line_(), box);
  if (found) {
    const double offset[3] = {0.0, 0.0, 0.0};
    view_->SetSceneBox(box.data(), box.data() + 3, offset);
    view_->FitToScene();
  }
  view_->Rebuild();
}

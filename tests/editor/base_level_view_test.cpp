// The 3D view and the item preview after a base level changed under them,
// drawn through the OpenGL device off-screen (surfaceless EGL on Mesa): the
// editor runs with views that draw as the program's do, and after every road
// that puts a base level in place (File > Open Base level, a project's open
// with and without "Do not Open base automatically", the build's own read,
// the base level put back after "not found") the view's frame is the frame of
// a fresh editor that opened the same project. The project's items are drawn
// in that frame: it differs from the frame of the same project without them.
// The item and static-mesh previews follow their lists however the line
// moves. Set GLOAMIX_VIEW_SNAPSHOTS to a folder to keep the frames as PNG
// files.
#include <QAbstractButton>
#include <QAction>
#include <QImage>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "build_projects.h"
#include "editor/fitems.h"
#include "editor/fmessages.h"
#include "editor/main_form.h"
#include "editor/object_previews.h"
#include "editor/object_tabs.h"
#include "editor/translator/qt/control_registry.h"
#include "editor_fixture.h"
#include "foundation/test_folder.h"
#include "graphics/camera.h"
#include "graphics/device.h"
#include "graphics/messages.h"
#include "graphics/texture_store.h"
#include "graphics/viewport.h"
#include "level/level.h"
#include "platform/d3d8/egl_context.h"
#include "platform/picture/png_writer.h"
#include "scene/project_file.h"
#include "scene/scene.h"
#include "scene/session.h"
#include "scene/texture_file.h"

namespace {

using editor_test::EditorFixture;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

std::shared_ptr<d3d8::ContextBinding> Context()
{
  static std::shared_ptr<d3d8::ContextBinding> context = d3d8::CreateEglSurfacelessContext();
  return context;
}

class TSizeControl : public TViewControl {
 public:
  int ClientWidth() const override { return kWidth; }
  int ClientHeight() const override { return kHeight; }
  bool ShowFrame(d3d8::SwapChain&) override { return true; }
};

// A 3D view of the editor that draws as the program's OpenGL view does, into
// a frame of its own instead of a window.
class TOffscreenView final : public TMainView3D {
 public:
  explicit TOffscreenView(QWidget* parent) : panel_(new QWidget(parent))
  {
    viewport_.SetCamera(&camera_);
    viewport_.Attach(control_);
    viewport_.BuildScene = [this](TGLViewport&) {
      if (OnBuildScene) OnBuildScene();
    };
  }

  QWidget* Panel() override { return panel_; }
  void SetScene(tr_scene* scene) override
  {
    TMainView3D::SetScene(scene);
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
  bool Pick(int, int, TPickTag& tag, THiddenFaces) override
  {
    tag = TPickTag{};
    return false;
  }
  bool PickInSlot(int, int, TPickTag& tag, int) override
  {
    tag = TPickTag{};
    return false;
  }
  void BuildLayer(int slot) override
  {
    if (scene_ != nullptr) scene_->GL.BuildBuffers(scene_->Layers, slot);
  }
  bool AddTextureFile(int number, const QString& fileName) override
  {
    return TextureStore.AddFile(number, fileName.toStdString());
  }
  double& Rotation() override { return camera_.RotationFactor; }
  double& Translation() override { return camera_.TranslationFactor; }
  double& Scale() override { return camera_.ScaleFactor; }

  // The frame a repaint of the view shows now.
  std::vector<uint32_t> Frame()
  {
    viewport_.Render();
    return LastFrame();
  }
  // The frame the view last drew, as the window shows it until it is drawn
  // again.
  std::vector<uint32_t> LastFrame()
  {
    std::vector<uint32_t> pixels;
    d3d8::SwapChain& chain = viewport_.SwapChain ? *viewport_.SwapChain : D3DDevice->ImplicitSwapChain();
    EXPECT_TRUE(chain.ReadPixels(pixels));
    for (uint32_t& p : pixels) p &= 0xFFFFFFu;
    return pixels;
  }

 private:
  QWidget* panel_;
  TSizeControl control_;
  TGLCamera camera_;
  TGLViewport viewport_;
};

// The pixels in which two frames differ.
int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
  if (a.size() != b.size()) return static_cast<int>(std::max(a.size(), b.size()));
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
  return n;
}

void KeepFrame(const std::vector<uint32_t>& pixels, const std::string& name)
{
  const char* keep = std::getenv("GLOAMIX_VIEW_SNAPSHOTS");
  if (keep == nullptr || *keep == '\0') return;
  std::string error;
  EXPECT_TRUE(SavePngRgb(std::string(keep) + "/" + name + ".png", kWidth, kHeight, pixels, error)) << error;
}

// What the user sees of the level in use: the main view's frame, the item
// preview's frame and the Objects list.
struct TSight {
  std::vector<uint32_t> view;
  std::vector<uint32_t> preview;
  QStringList objects;
};

class BaseLevelView : public EditorFixture {
 protected:
  void SetUp() override
  {
    EditorFixture::SetUp();
    if (Context() == nullptr) GTEST_SKIP() << "no surfaceless EGL context (Mesa)";
    tr1 = RealLevelPath("tr1-test.phd");
    tr4 = RealLevelPath("tr4-test.tr4");
    if (!std::filesystem::exists(tr1) || !std::filesystem::exists(tr4)) GTEST_SKIP() << "no level files";
    SetGraphicsMessageBox([](const std::string& text, const std::string&, TMessageIcon) { ADD_FAILURE() << text; });
    WriteTestPicture(folder.File("tex.bmp"), 256, 256);
    // The TR1 base level is a link in the project's folder, so that the test
    // can move it away and back as a user moves a file.
    ASSERT_EQ(::symlink(tr1.c_str(), folder.File("tr1.phd").c_str()), 0);
    WriteProject("tr1items.glx", folder.File("tr1.phd"), ItemsOf(tr1));
    WriteProject("tr1plain.glx", folder.File("tr1.phd"), {});
    WriteProject("tr4.glx", tr4, ItemsOf(tr4));
  }

  void TearDown() override
  {
    EditorFixture::TearDown();
    TextureStore.Destroy();
    ReleaseDirect3D();
    SetDirect3DFactory(nullptr);
    SetGraphicsMessageBox(nullptr);
  }

  // Starts the editor with views that draw through the device.
  TMain_Form& StartDrawing()
  {
    TEditorStartOptions options;
    options.programFolder = programFolder;
    options.createDirect3D = [] {
      SetDirect3DFactory([] { return d3d8::CreateGLDirect3D(Context()); });
      InstallPictureLoader();
      return CreateDirect3D();
    };
    options.createMainView = [](QWidget* parent) -> std::unique_ptr<TMainView3D> {
      return std::make_unique<TOffscreenView>(parent);
    };
    editor = std::make_unique<TEditorApp>(options);
    EXPECT_TRUE(editor->Start());
    return editor->Main();
  }

  // Three moveables of the level (its wolf, bear and a door where it has
  // them, else its first ones) for the project's items.
  static std::vector<int16_t> ItemsOf(const std::string& file)
  {
    Ttrlevel level;
    std::vector<int16_t> ids;
    if (level.LoadFromFile(file) != kLevelReadOk) return ids;
    std::vector<uint32_t> all;
    for (uint32_t m = 0; m < level.NumMoveables && m < level.Moveables.size(); ++m)
      all.push_back(level.Moveables[m].ObjectId);
    for (uint32_t wanted : {7u, 8u, 57u})
      if (std::find(all.begin(), all.end(), wanted) != all.end()) ids.push_back(static_cast<int16_t>(wanted));
    for (std::size_t m = 1; m < all.size() && ids.size() < 3; ++m)
      if (std::find(ids.begin(), ids.end(), static_cast<int16_t>(all[m])) == ids.end())
        ids.push_back(static_cast<int16_t>(all[m]));
    return ids;
  }

  // A room of 5 x 5 sectors with the items in a row across its middle.
  void WriteProject(const char* name, const std::string& base, const std::vector<int16_t>& items)
  {
    tcuarto_list project;
    for (TBuildProject& b : MakeBuildProjects())
      if (b.Name == "objects") project = b.Project;
    ASSERT_GT(project.RoomCount, 0);
    project.CurrentRoom = 1;
    project.BaseLevelFile.assign(base);
    project.TextureFile.assign(folder.File("tex.bmp"));
    project.NewLevelFile.assign(std::filesystem::path(base).extension() == ".tr4" ? "x.tr4" : "x.phd");
    project.ItemCount = static_cast<int16_t>(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      tproject_item& item = project.Items[i + 1];
      item = tproject_item{};
      item.Id = static_cast<uint32_t>(i + 1);
      item.Room = 1;
      item.Column = static_cast<int16_t>(2 + i);
      item.Row = 3;
      item.Moveable = items[i];
      item.Amount = 1;
    }
    project.NextItemId = static_cast<uint16_t>(items.size() + 1);
    project.FlybyCount = 0;
    project.Triggers.clear();
    project.TriggerCount = 0;
    int counter = 1;
    ASSERT_TRUE(SaveProject(project, folder.File(name), 0, 1, counter));
  }

  void Open(TMain_Form& main, const char* name)
  {
    main.OpenProject(QString::fromStdString(folder.File(name)));
    ASSERT_EQ(main.ProjectFileName.toStdString(), folder.File(name));
  }

  void OpenBaseLevel(TMain_Form& main, const std::string& file)
  {
    user.fileNames.push_back(QString::fromStdString(file));
    main.OpenBaselevel1->trigger();
    ASSERT_TRUE(main.Session().HoldsBaseLevel(file));
  }

  static TOffscreenView& View(TMain_Form& main) { return dynamic_cast<TOffscreenView&>(*main.MainView()); }
  static TOffscreenView& ItemPreview(TMain_Form& main)
  {
    return dynamic_cast<TOffscreenView&>(main.ObjectTabs().ItemPreview()->View());
  }

  static TOffscreenView& StaticPreview(TMain_Form& main)
  {
    return dynamic_cast<TOffscreenView&>(main.ObjectTabs().StaticPreview()->View());
  }

  TSight Look(TMain_Form& main, const std::string& name)
  {
    TSight sight;
    sight.view = View(main).Frame();
    sight.preview = ItemPreview(main).Frame();
    for (int i = 0; i < main.ListBox2->count(); ++i) sight.objects << main.ListBox2->item(i)->text();
    KeepFrame(sight.view, name);
    KeepFrame(sight.preview, name + "-preview");
    return sight;
  }

  // What a fresh editor shows of the project, after `then` when given.
  TSight Fresh(const char* project, const std::function<void(TMain_Form&)>& then = {})
  {
    TMain_Form& main = StartDrawing();
    Open(main, project);
    if (then) then(main);
    TSight sight = Look(main, std::string("fresh-") + project);
    editor.reset();
    return sight;
  }

  TTestFolder folder;
  std::string tr1, tr4;
};

// The build, as the Build button runs it, answering its messages.
void Build(TMain_Form& main)
{
  main.SpeedButton68Click();
  ASSERT_EQ(main.LastBuildResult, TBuildResult::Written);
}

class EachViewRoad;
struct TViewRoad {
  const char* name;
  std::function<void(EachViewRoad&, TMain_Form&)> take;
  bool built = false;  // the road ends in a build
};
void PrintTo(const TViewRoad& road, std::ostream* out) { *out << road.name; }

class EachViewRoad : public BaseLevelView, public ::testing::WithParamInterface<TViewRoad> {
 public:
  void OpenProjectFile(TMain_Form& main, const char* name) { Open(main, name); }
  void OpenBase(TMain_Form& main, const std::string& file) { OpenBaseLevel(main, file); }
  std::string File(const char* name) const { return folder.File(name); }
  std::string Tr4() const { return tr4; }
  editor_test::TUserScript& User() { return user; }
};

const TViewRoad kViewRoads[] = {
    {"OpenBaseLevelUnderTheItems",
     [](EachViewRoad& r, TMain_Form& main) {
       // The items drawn first from another game's level kept by the switch.
       r.OpenProjectFile(main, "tr4.glx");
       main.DonotOpenbaseautomatically1->trigger();
       r.OpenProjectFile(main, "tr1items.glx");
       ASSERT_TRUE(main.Session().HoldsBaseLevel(r.Tr4()));
       r.OpenBase(main, r.File("tr1.phd"));
     }},
    {"OpenProjectAfterAnotherGamesProject",
     [](EachViewRoad& r, TMain_Form& main) {
       r.OpenProjectFile(main, "tr4.glx");
       r.OpenProjectFile(main, "tr1items.glx");
     }},
    {"OpenProjectWithTheSwitchOnItsOwnBaseLevel",
     [](EachViewRoad& r, TMain_Form& main) {
       r.OpenProjectFile(main, "tr1items.glx");
       main.DonotOpenbaseautomatically1->trigger();
       ASSERT_TRUE(main.DonotOpenbaseautomatically1->isChecked());
       r.OpenBase(main, r.Tr4());
       r.OpenProjectFile(main, "tr4.glx");
       r.OpenProjectFile(main, "tr1items.glx");
       main.DonotOpenbaseautomatically1->trigger();
       r.OpenBase(main, r.File("tr1.phd"));
     }},
    {"TheBaseLevelPutBackAfterNotFound",
     [](EachViewRoad& r, TMain_Form& main) {
       std::filesystem::rename(r.File("tr1.phd"), r.File("away.phd"));
       r.OpenProjectFile(main, "tr1items.glx");
       EXPECT_FALSE(main.Session().BaseLevelReady);
       std::filesystem::rename(r.File("away.phd"), r.File("tr1.phd"));
       r.OpenBase(main, r.File("tr1.phd"));
     }},
    {"TheBuildReadsTheProjectsBaseLevel",
     [](EachViewRoad& r, TMain_Form& main) {
       main.DonotOpenbaseautomatically1->trigger();
       r.OpenProjectFile(main, "tr4.glx");
       r.OpenBase(main, r.Tr4());
       r.OpenProjectFile(main, "tr1items.glx");
       ASSERT_TRUE(main.Session().HoldsBaseLevel(r.Tr4()));
       Build(main);
       EXPECT_TRUE(main.Session().HoldsBaseLevel(r.File("tr1.phd")));
     },
     true},
    {"TheBuildReadsTheProjectsBaseLevelAndIsRefused",
     [](EachViewRoad& r, TMain_Form& main) {
       r.OpenProjectFile(main, "tr4.glx");
       main.DonotOpenbaseautomatically1->trigger();
       r.OpenProjectFile(main, "tr1items.glx");
       ASSERT_TRUE(main.Session().HoldsBaseLevel(r.Tr4()));
       // A TR4 name for a level built on the TR1 base level: refused after
       // the build read the base level.
       Project.NewLevelFile.assign(r.File("x.tr4"));
       r.User().plainMessages.clear();
       main.SpeedButton68Click();
       EXPECT_EQ(main.LastBuildResult, TBuildResult::Refused);
       EXPECT_EQ(r.User().plainMessages.size(), 1u);
       EXPECT_TRUE(main.Session().HoldsBaseLevel(r.File("tr1.phd")));
     }},
};

TEST_P(EachViewRoad, TheViewIsTheViewOfAFreshOpen)
{
  const TViewRoad& road = GetParam();
  // The reference: a fresh editor that opened the project (and built it,
  // when the road ends in a build).
  const TSight fresh = Fresh("tr1items.glx", road.built ? std::function<void(TMain_Form&)>(Build) : nullptr);
  const TSight plain = Fresh("tr1plain.glx");
  ASSERT_EQ(fresh.view.size(), static_cast<std::size_t>(kWidth * kHeight));
  // The items are drawn: an empty or item-less frame cannot pass.
  EXPECT_GT(Differing(fresh.view, plain.view), kWidth * kHeight / 200);
  ASSERT_FALSE(fresh.objects.isEmpty());

  TMain_Form& main = StartDrawing();
  ASSERT_NO_FATAL_FAILURE(road.take(*this, main));
  const TSight seen = Look(main, road.name);
  EXPECT_EQ(seen.objects, fresh.objects);
  EXPECT_EQ(Differing(seen.view, fresh.view), 0);
  EXPECT_EQ(Differing(seen.preview, fresh.preview), 0);
}

INSTANTIATE_TEST_SUITE_P(Roads, EachViewRoad, ::testing::ValuesIn(kViewRoads),
                         [](const auto& road) { return std::string(road.param.name); });

// File > Open Textures: the view shows the faces with the new picture at
// once, as the texture panel does, not at the view's next move: the frame it
// last drew is the frame of a fresh editor that opened the project with that
// picture.
TEST_F(BaseLevelView, OpenTexturesShowsTheNewPictureAtOnce)
{
  QImage other(256, 256, QImage::Format_RGB32);
  other.fill(QColor(200, 30, 30));
  ASSERT_TRUE(other.save(QString::fromStdString(folder.File("other.bmp")), "BMP"));
  tcuarto_list project;
  ASSERT_EQ(LoadProject(project, folder.File("tr1plain.glx")), 0);
  project.TextureFile.assign(folder.File("other.bmp"));
  int counter = 1;
  ASSERT_TRUE(SaveProject(project, folder.File("other.glx"), 0, 1, counter));
  auto textured = [](TMain_Form& main) {
    QAbstractButton* button = main.Registered().Get<QAbstractButton>("SpeedButton44");
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_TRUE(main.Session().MainScene.Textured);
  };
  const TSight first = Fresh("tr1plain.glx", textured);
  const TSight fresh = Fresh("other.glx", textured);
  // The two pictures show: frames of the two differ.
  ASSERT_GT(Differing(first.view, fresh.view), kWidth * kHeight / 20);

  TMain_Form& main = StartDrawing();
  Open(main, "tr1plain.glx");
  textured(main);
  EXPECT_EQ(Differing(View(main).Frame(), first.view), 0);
  user.fileNames.push_back(QString::fromStdString(folder.File("other.bmp")));
  main.OpenTtextures1->trigger();
  ASSERT_TRUE(main.Session().HoldsTexturePicture(folder.File("other.bmp")));
  const std::vector<uint32_t> shown = View(main).LastFrame();
  KeepFrame(shown, "open-textures");
  EXPECT_EQ(Differing(shown, fresh.view), 0);
}

// The item preview shows the Objects list's current line whichever way it
// got there: the arrow keys and typing a name show what a click on that
// line shows.
TEST_F(BaseLevelView, TheItemPreviewFollowsTheListByKeyboard)
{
  // What a click shows on the first two lines and on the first later line
  // that typing its first word reaches.
  std::vector<int> rows{0, 1};
  QString typed;
  std::vector<std::vector<uint32_t>> clicked;
  {
    TMain_Form& main = StartDrawing();
    Open(main, "tr1items.glx");
    QListWidget& list = *main.ListBox2;
    ASSERT_GE(list.count(), 3);
    for (int r = 2; r < list.count() && typed.isEmpty(); ++r) {
      const QString word = list.item(r)->text().section(' ', 0, 0);
      bool reached = !word.isEmpty();
      for (int before = 0; before < r && reached; ++before)
        reached = !list.item(before)->text().startsWith(word, Qt::CaseInsensitive);
      if (reached) {
        typed = word;
        rows.push_back(r);
      }
    }
    ASSERT_FALSE(typed.isEmpty()) << "no line that typing reaches";
    for (int row : rows) {
      list.setCurrentRow(row);
      emit list.itemClicked(list.item(row));
      clicked.push_back(ItemPreview(main).Frame());
    }
    editor.reset();
  }
  ASSERT_GT(Differing(clicked[0], clicked[1]), 0) << "two moveables drawn alike";
  ASSERT_GT(Differing(clicked[1], clicked[2]), 0) << "two moveables drawn alike";

  TMain_Form& main = StartDrawing();
  Open(main, "tr1items.glx");
  main.show();
  main.PageControl1->setCurrentIndex(2);
  QListWidget& list = *main.ListBox2;
  list.setFocus();
  ASSERT_EQ(list.currentRow(), 0);
  QTest::keyClick(&list, Qt::Key_Down);
  ASSERT_EQ(list.currentRow(), 1);
  EXPECT_EQ(Differing(ItemPreview(main).Frame(), clicked[1]), 0);
  QTest::keyClick(&list, Qt::Key_Up);
  ASSERT_EQ(list.currentRow(), 0);
  EXPECT_EQ(Differing(ItemPreview(main).Frame(), clicked[0]), 0);
  QTest::keyClicks(&list, typed);
  ASSERT_EQ(list.currentRow(), rows[2]) << typed.toStdString();
  EXPECT_EQ(Differing(ItemPreview(main).Frame(), clicked[2]), 0);
  // Placement takes the line the preview shows.
  EXPECT_EQ(main.ObjectTabs().Panel().Items.Selected, rows[2]);
}

// The static-mesh preview follows its list by keyboard as well.
TEST_F(BaseLevelView, TheStaticMeshPreviewFollowsTheListByKeyboard)
{
  std::vector<std::vector<uint32_t>> clicked;
  {
    TMain_Form& main = StartDrawing();
    Open(main, "tr1items.glx");
    QListWidget& list = *main.ListBox1;
    ASSERT_GE(list.count(), 2);
    for (int row : {0, 1}) {
      list.setCurrentRow(row);
      emit list.itemClicked(list.item(row));
      clicked.push_back(StaticPreview(main).Frame());
    }
    editor.reset();
  }
  ASSERT_GT(Differing(clicked[0], clicked[1]), 0) << "two static meshes drawn alike";

  TMain_Form& main = StartDrawing();
  Open(main, "tr1items.glx");
  main.show();
  main.PageControl1->setCurrentIndex(1);
  QListWidget& list = *main.ListBox1;
  list.setFocus();
  ASSERT_EQ(list.currentRow(), 0);
  EXPECT_EQ(Differing(StaticPreview(main).Frame(), clicked[0]), 0);
  QTest::keyClick(&list, Qt::Key_End);
  ASSERT_EQ(list.currentRow(), list.count() - 1);
  QTest::keyClick(&list, Qt::Key_Home);
  QTest::keyClick(&list, Qt::Key_Down);
  ASSERT_EQ(list.currentRow(), 1);
  EXPECT_EQ(Differing(StaticPreview(main).Frame(), clicked[1]), 0);
  EXPECT_EQ(main.ObjectTabs().Panel().Statics.Selected, 1);
}

}  // namespace

// The ten mode buttons and the view's mode inside the real main window, on
// Qt's off-screen platform: after every road into a mode and every road out
// of it (its own button, another mode's button, each tab of the edit panel
// brought to the front by a click on its header, by the wheel or by the
// keyboard, with View > AutoMode on and off, and Esc) the buttons that are
// down are exactly the one of the mode the view is in, and the preview
// windows are shown exactly in their modes.
#include <QAbstractButton>
#include <QAction>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <string>

#include "editor/fitems.h"
#include "editor/fstatics.h"
#include "editor/object_previews.h"
#include "editor/object_tabs.h"
#include "editor/translator/qt/control_registry.h"
#include "editor_fixture.h"
#include "scene/room_ops.h"
#include "scene/session.h"

namespace editor_test {
namespace {

struct TModeButtonCase {
  const char* name;
  EditorMode mode;
  const char* caption;  // for the messages
};

// Every mode button and the mode it puts the view in.
constexpr TModeButtonCase kModes[] = {
    {"SpeedButton11", EditorMode::Select, "Select"},
    {"SpeedButton63", EditorMode::Texturing, "Texturing"},
    {"SpeedButton19", EditorMode::Statics, "Statics"},
    {"SpeedButton26", EditorMode::Cameras, "Cameras"},
    {"SpeedButton48", EditorMode::Lights, "Lights"},
    {"SpeedButton20", EditorMode::Items, "Items"},
    {"SpeedButton32", EditorMode::Triggers, "Triggers"},
    {"SpeedButton70", EditorMode::Portals, "Portals"},
    {"SpeedButton93", EditorMode::FlybyCameras, "FlybyCameras"},
    {"SpeedButton94", EditorMode::SoundSources, "SoundSources"},
};

// The mode each page of the edit panel starts when it comes to the front
// with AutoMode on; the Geometry page (0) ends the page modes.
constexpr EditorMode kPageModes[] = {EditorMode::Geometry, EditorMode::Statics,  EditorMode::Items,
                                     EditorMode::Triggers, EditorMode::Texturing, EditorMode::Lights,
                                     EditorMode::FlybyCameras};
constexpr int kPages = 7;

enum class TTabRoad { Header, Wheel, Keyboard };
constexpr TTabRoad kTabRoads[] = {TTabRoad::Header, TTabRoad::Wheel, TTabRoad::Keyboard};

std::string RoadName(TTabRoad road)
{
  switch (road) {
    case TTabRoad::Header: return "a click on its header";
    case TTabRoad::Wheel: return "the wheel";
    case TTabRoad::Keyboard: return "the keyboard";
  }
  return {};
}

std::string ModeName(EditorMode mode)
{
  if (mode == EditorMode::Geometry) return "Geometry";
  for (const auto& m : kModes)
    if (m.mode == mode) return m.caption;
  return "mode " + std::to_string(static_cast<int>(mode));
}

class ModeButtonsTest : public EditorFixture {
 protected:
  void SetUp() override
  {
    EditorFixture::SetUp();
    main_ = &StartShown(view_);
    OneRoom(*main_, 6, 6);
    bar_ = main_->PageControl1->tabBar();
    ASSERT_NE(bar_, nullptr);
  }

  QAbstractButton* Button(const char* name) const { return main_->Registered().Get<QAbstractButton>(name); }
  EditorMode Mode() const { return main_->Session().MainScene.Mode; }
  QWidget* Preview(TObjectPreview* preview) const { return preview->View().Panel()->window(); }

  // Geometry mode, every mode button up, AutoMode off, the Geometry page in
  // front: set directly, so that one failing case leaves the next alone.
  void Reset()
  {
    main_->AutoMode1->setChecked(false);
    main_->PageControl1->setCurrentIndex(0);
    for (const auto& m : kModes) Button(m.name)->setChecked(false);
    main_->Session().MainScene.Mode = EditorMode::Geometry;
    for (TObjectPreview* p : {main_->ObjectTabs().StaticPreview(), main_->ObjectTabs().ItemPreview()})
      if (p != nullptr) Preview(p)->hide();
  }

  // The buttons, the previews and the mode agree, and the mode is `expected`.
  void ExpectShown(EditorMode expected, const std::string& step)
  {
    EXPECT_EQ(ModeName(Mode()), ModeName(expected)) << step;
    for (const auto& m : kModes)
      EXPECT_EQ(Button(m.name)->isChecked(), m.mode == Mode())
          << m.name << " (" << m.caption << ") drawn " << (Button(m.name)->isChecked() ? "down" : "up")
          << " in " << ModeName(Mode()) << " mode, after " << step;
    ASSERT_NE(main_->ObjectTabs().StaticPreview(), nullptr);
    ASSERT_NE(main_->ObjectTabs().ItemPreview(), nullptr);
    EXPECT_EQ(Preview(main_->ObjectTabs().StaticPreview())->isVisible(), Mode() == EditorMode::Statics)
        << "static preview, after " << step;
    EXPECT_EQ(Preview(main_->ObjectTabs().ItemPreview())->isVisible(), Mode() == EditorMode::Items)
        << "item preview, after " << step;
  }

  // Brings the page to the front from the page beside it, so that the road
  // passes no page in between.
  void ShowPage(int page, TTabRoad road, bool autoMode)
  {
    const int from = page == kPages - 1 ? page - 1 : page + 1;
    main_->AutoMode1->setChecked(false);
    main_->PageControl1->setCurrentIndex(from);
    main_->AutoMode1->setChecked(autoMode);
    switch (road) {
      case TTabRoad::Header: ClickHeader(page); break;
      case TTabRoad::Wheel: Wheel(page < from ? 120 : -120); break;
      case TTabRoad::Keyboard: QTest::keyClick(bar_, page < from ? Qt::Key_Left : Qt::Key_Right); break;
    }
    ASSERT_EQ(main_->PageControl1->currentIndex(), page) << RoadName(road);
  }

  // The tab bar shows some of its seven tabs: its arrows bring the header
  // into sight first.
  void ClickHeader(int page)
  {
    QToolButton* left = bar_->findChild<QToolButton*>(QStringLiteral("ScrollLeftButton"));
    QToolButton* right = bar_->findChild<QToolButton*>(QStringLiteral("ScrollRightButton"));
    for (int i = 0; i < 2 * kPages && !bar_->rect().contains(bar_->tabRect(page)); ++i) {
      QToolButton* arrow = bar_->tabRect(page).left() < 0 ? left : right;
      ASSERT_NE(arrow, nullptr);
      QTest::mouseClick(arrow, Qt::LeftButton);
    }
    QTest::mouseClick(bar_, Qt::LeftButton, Qt::NoModifier, bar_->tabRect(page).center());
  }

  void Wheel(int delta)
  {
    const QPointF at = bar_->tabRect(bar_->currentIndex()).center();
    QWheelEvent wheel(at, bar_->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar_, &wheel);
  }

  void PressEsc()
  {
    main_->setFocus();
    QTest::keyClick(main_, Qt::Key_Escape);
  }

  TMain_Form* main_ = nullptr;
  TPlainMainView* view_ = nullptr;
  QTabBar* bar_ = nullptr;
};

// A road into a mode: its button pressed from Geometry mode, or (page >= 0)
// the page whose AutoMode row starts it brought to the front.
struct TInto {
  int page;
  TTabRoad road;
  std::string Name(const TModeButtonCase& m) const
  {
    if (page < 0) return std::string(m.caption) + " button";
    return "page " + std::to_string(page) + " by " + RoadName(road);
  }
};

std::vector<TInto> RoadsInto(EditorMode mode)
{
  std::vector<TInto> roads{{-1, TTabRoad::Header}};
  for (int page = 1; page < kPages; ++page)
    if (kPageModes[page] == mode)
      for (TTabRoad road : kTabRoads) roads.push_back({page, road});
  return roads;
}

TEST_F(ModeButtonsTest, EveryRoadIntoAndOutOfEveryModeLeavesExactlyItsButtonDown)
{
  for (const auto& m : kModes) {
    for (const TInto& into : RoadsInto(m.mode)) {
      // Enters the mode by the road; then `leave` and what it should give.
      const auto enter = [&] {
        Reset();
        if (into.page < 0)
          Button(m.name)->click();
        else
          ShowPage(into.page, into.road, true);
        ExpectShown(m.mode, into.Name(m));
      };
      const std::string in = std::string(m.caption) + " entered by " + into.Name(m) + ", then ";

      enter();
      Button(m.name)->click();
      ExpectShown(EditorMode::Geometry, in + "its button again");

      for (const auto& other : kModes) {
        if (other.mode == m.mode) continue;
        enter();
        Button(other.name)->click();
        ExpectShown(other.mode, in + other.caption + " button");
      }

      for (int page = 0; page < kPages; ++page)
        for (TTabRoad road : kTabRoads)
          for (bool autoMode : {true, false}) {
            enter();
            ShowPage(page, road, autoMode);
            // The Geometry page ends every page mode; Select, a mode of
            // that page, stays on.
            EditorMode expected = autoMode ? kPageModes[page] : m.mode;
            if (autoMode && page == 0 && m.mode == EditorMode::Select) expected = EditorMode::Select;
            ExpectShown(expected, in + "page " + std::to_string(page) + " by " + RoadName(road) +
                                      (autoMode ? " with AutoMode" : " without AutoMode"));
          }

      enter();
      PressEsc();
      ExpectShown(m.mode, in + "Esc");
    }
  }
}

}  // namespace
}  // namespace editor_test

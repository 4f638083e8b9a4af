// The areas of the main window: top strip, left column with the edit
// panel, the view area, the texture panel, the bottom groups and the status
// bar. Controls whose behaviour comes with the view and editing code are
// placed with their names so that it can hook into them.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <string_view>

#include "editor/main_form.h"
#include "editor/message_catalog.h"
#include "editor/translator/qt/control_registry.h"
#include "graphics/qt/dib_host.h"

namespace {

// Auto-raised tool button at a fixed position and size, like every control here: the window is
// laid out in absolute pixels, not with layouts.
QToolButton* SpeedButton(QWidget* parent, const QString& caption, int x, int y, int w, int h)
{
  auto* b = new QToolButton(parent);
  b->setText(caption);
  b->setGeometry(x, y, w, h);
  b->setAutoRaise(true);
  return b;
}

QListWidget* ListBox(QWidget* parent, int x, int y, int w, int h)
{
  auto* l = new QListWidget(parent);
  l->setGeometry(x, y, w, h);
  return l;
}

}  // namespace

// The order matters only for the pointers that later steps use. BuildBottom needs the central
// widget, and the status panels must exist before SetStatusText or StatusText index StatusPanels
// 0..2.
void TMain_Form::BuildLayout()
{
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("MainClient"));
  setCentralWidget(central);
  BuildTopStrip(central);
  BuildLeftColumn(central);

  // The 2D views' hosts; the views themselves are set up on them later.
  GR_Image1 = new TDIBHostWidget(central);
  GR_Image1->setObjectName(QStringLiteral("GR_Image1"));
  // The room map and its two scroll bars start hidden. The horizontal bar sits just below the
  // image (28 + 550 = 578, bar at 581), and the vertical bar just to its right (230 + 481 = 711,
  // bar at 714).
  GR_Image1->setGeometry(230, 28, 481, 550);
  GR_Image1->hide();
  reg_->Add("GR_Image1", GR_Image1);
  GR_ScrollBar1 = new QScrollBar(Qt::Horizontal, central);
  GR_ScrollBar1->setGeometry(230, 581, 481, 16);
  GR_ScrollBar1->hide();
  reg_->Add("GR_ScrollBar1", GR_ScrollBar1);
  GR_ScrollBar2 = new QScrollBar(Qt::Vertical, central);
  GR_ScrollBar2->setGeometry(714, 28, 16, 550);
  GR_ScrollBar2->hide();
  reg_->Add("GR_ScrollBar2", GR_ScrollBar2);

  // The texture panel is shown from the start; its bar sits at 1004, right of the image's edge at
  // 739 + 262 = 1001.
  PT_Image1 = new TDIBHostWidget(central);
  PT_Image1->setObjectName(QStringLiteral("PT_Image1"));
  PT_Image1->setGeometry(739, 28, 262, 583);
  reg_->Add("PT_Image1", PT_Image1);
  PT_ScrollBar1 = new QScrollBar(Qt::Vertical, central);
  PT_ScrollBar1->setGeometry(1004, 28, 16, 583);
  reg_->Add("PT_ScrollBar1", PT_ScrollBar1);

  BuildBottom(central);

  // Hidden list that serves only as a store: one line per entry of kMessageCatalog, registered
  // with tag -1 rather than the default.
  ListBox3 = ListBox(central, 0, 0, 10, 10);
  ListBox3->setObjectName(QStringLiteral("ListBox3"));
  for (const char* line : kMessageCatalog) ListBox3->addItem(QString::fromUtf8(line));
  ListBox3->hide();
  reg_->Add("ListBox3", ListBox3, -1);

  StatusBar1 = statusBar();
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  // Three fixed-width sunken panels. Their order in StatusPanels is the panel number that
  // SetStatusText takes: 0 is the 400-pixel one.
  const int widths[3] = {400, 300, 200};
  for (std::size_t i = 0; i < 3; ++i) {
    auto* panel = new QLabel(StatusBar1);
    panel->setFixedWidth(widths[i]);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusBar1->addWidget(panel);
    StatusPanels[i] = panel;
  }
  reg_->Add("StatusBar1", StatusBar1);
}

void TMain_Form::BuildTopStrip(QWidget* parent)
{
  auto* strip = new QGroupBox(parent);
  strip->setGeometry(0, 0, 1024, 31);
  reg_->Add("GroupBox16", strip);
  // Picture buttons: a glyph stands for each picture.
  const struct {
    const char* name;
    const char* glyph;
    const char* hint;
  } moves[] = {
      {"SpeedButton55", "\u2191", "Send Room to Front"}, {"SpeedButton56", "\u2193", "Send Room to Back"},
      {"SpeedButton57", "\u2190", "Send Room to Left"}, {"SpeedButton58", "\u2192", "Send Room to Right"},
      {"SpeedButton59", "\u21D1", "Send Room to Up"},    {"SpeedButton60", "\u21D3", "Send Room to Down"},
      {"SpeedButton54", "\u21C4", "Swap current room with neighbor room"},
      {"SpeedButton61", "\u25A3", "Select current marked block (when in select mode)"},
      {"SpeedButton62", "\u25A1", "UNSelect current marked block (when in select mode)"},
  };
  // Nine 24-pixel buttons at a 25-pixel step, from x = 4 to 204. The loop leaves x at 229, from
  // which the captioned buttons continue.
  int x = 4;
  for (const auto& m : moves) {
    QToolButton* b = SpeedButton(strip, QString::fromUtf8(m.glyph), x, 4, 24, 23);
    b->setStatusTip(QString::fromUtf8(m.hint));
    reg_->Add(m.name, b);
    x += 25;
  }
  // Captioned tool buttons; those without a name here get theirs with the
  // editing they start.
  const struct {
    const char* name;
    const char* caption;
    const char* hint;
  } tools[] = {{"SpeedButton64", "TFloor", "Texture the Floor with current texture"},
               {"SpeedButton65", "TWall", "Texture the Wall with current texture"},
               {"SpeedButton66", "TCeiling", "Texture the Ceiling with current texture"},
               {"SpeedButton69", "TRoom", "Texture whole Room with last textures used"},
               {"SpeedButton73", "MkRoom", "Build and Link a new Room automatically at selected sectors"},
               {"SpeedButton72", "FShape", "Put predefined shape at selected block floor sectors"},
               {"SpeedButton74", "CShape", "Put predefined shape at selected block Ceiling sectors"},
               {"SpeedButton75", "FRandom", "Generate random floor shapes, (do right click for call submenu)"},
               {"SpeedButton76", "CRandom", "Generate random ceiling shapes, (do right click for call submenu)"},
               {"SpeedButton95", "Arch #1", nullptr}};
  // An 8-pixel gap, then ten 56-wide buttons at a 58-pixel step: 237 up to 759 for the last one,
  // which ends at 815.
  x += 8;
  for (const auto& t : tools) {
    QToolButton* b = SpeedButton(strip, QString::fromUtf8(t.caption), x, 4, 56, 23);
    // SpeedButton95 has no hint; its caption "Arch #1" is later replaced with the chosen arch
    // item's caption by the generator strip.
    if (t.hint != nullptr) b->setStatusTip(QString::fromUtf8(t.hint));
    if (t.name != nullptr) reg_->Add(t.name, b);
    x += 58;
  }
  // Build sits apart at the strip's right end and is the only top-strip button wired here.
  QToolButton* build = SpeedButton(strip, QStringLiteral("Build"), 960, 4, 56, 23);
  build->setStatusTip(QStringLiteral("Build playable level"));
  reg_->Add("SpeedButton68", build);
  connect(build, &QToolButton::clicked, this, [this] { SpeedButton68Click(); });
}

void TMain_Form::BuildLeftColumn(QWidget* parent)
{
  GR_Image2 = new TDIBHostWidget(parent);
  GR_Image2->setObjectName(QStringLiteral("GR_Image2"));
  GR_Image2->setGeometry(11, 27, 205, 205);
  reg_->Add("GR_Image2", GR_Image2);

  auto* group = new QGroupBox(parent);
  group->setGeometry(4, 236, 226, 376);
  reg_->Add("GroupBox1", group);
  PageControl1 = new QTabWidget(group);
  PageControl1->setGeometry(4, 8, 218, 364);
  reg_->Add("PageControl1", PageControl1);
  const struct {
    const char* name;
    const char* caption;
  } pages[] = {{"TabSheet1", "Geometry"}, {"TabSheet2", "Statics"},  {"TabSheet3", "Objects"},
               {"TabSheet5", "Triggers"}, {"TabSheet6", "Anim Text"}, {"TabSheet4", "More #1"},
               {"TabSheet7", "More #2"}};
  // The tab order is not the sheet-name order: sheets[3] is TabSheet5 (Triggers), sheets[4] is
  // TabSheet6 (Anim Text) and sheets[5] is TabSheet4. The lists below are placed by index, so
  // ListBox5 and ListBox6 land on Triggers.
  std::array<QWidget*, 7> sheets{};
  for (std::size_t i = 0; i < 7; ++i) {
    sheets[i] = new QWidget(PageControl1);
    PageControl1->addTab(sheets[i], QString::fromUtf8(pages[i].caption));
    reg_->Add(pages[i].name, sheets[i], TControlKind::TabPage);
  }
  ListBox1 = ListBox(sheets[1], 4, 4, 204, 200);
  reg_->Add("ListBox1", ListBox1);
  ListBox2 = ListBox(sheets[2], 4, 4, 204, 200);
  reg_->Add("ListBox2", ListBox2);
  ListBox5 = ListBox(sheets[3], 4, 4, 204, 120);
  reg_->Add("ListBox5", ListBox5);
  ListBox6 = ListBox(sheets[3], 4, 128, 204, 100);
  reg_->Add("ListBox6", ListBox6);
  ListBox8 = ListBox(sheets[4], 4, 4, 204, 120);
  reg_->Add("ListBox8", ListBox8);
}

void TMain_Form::BuildBottom(QWidget* parent)
{
  auto* rooms = new QGroupBox(QStringLiteral("Rooms"), parent);
  rooms->setGeometry(230, 612, 380, 112);
  reg_->Add("GroupBox9", rooms);
  ListBox4 = ListBox(rooms, 6, 16, 160, 90);
  ListBox4->setStatusTip(QStringLiteral("Select the Current Room"));
  reg_->Add("ListBox4", ListBox4);

  auto* more = new QGroupBox(QStringLiteral("More Options"), parent);
  more->setGeometry(612, 612, 408, 112);
  reg_->Add("GroupBox2", more);
  // Parented to the Rooms group, beside ListBox4, even though it is made after More Options.
  auto* showMore = new QPushButton(QStringLiteral("Show more neighbors"), rooms);
  showMore->setGeometry(172, 84, 200, 22);
  reg_->Add("Button26", showMore);

  const struct {
    const char* name;
    const char* caption;
    const char* hint;
    int x, y;
    bool toggle;
  } buttons[] = {
      {"SpeedButton1", "2D MAP", "", 8, 16, false},
      {"SpeedButton2", "Hide Panel\nTextures", "Hide Panel texture", 72, 16, false},
      {"SpeedButton43", "Same", "Show Only room ables to conect at side with current. (2d map only)", 136, 16, false},
      {"SpeedButton44", "Render\nTextured", "", 200, 16, true},
      {"SpeedButton45", "CENTER\nCAMERA", "Center camere over current room (3d and 2d map)", 264, 16, false},
      {"SpeedButton63", "Texturing\nMode", "Enable texture mode", 8, 52, true},
      {"SpeedButton67", "Turn\nLight", "", 72, 52, true},
      {"SpeedButton47", "Hide\nNeighbors", "Hide all neigbors rooms (3d map only)", 136, 52, true},
  };
  // A two-row grid of 60×32 buttons at x = 8, 72, 136, 200, 264 and y = 16 and 52. The entries
  // with toggle set are checkable; an empty hint gives an empty status tip.
  for (const auto& b : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(b.caption), more);
    button->setGeometry(b.x, b.y, 60, 32);
    button->setStatusTip(QString::fromUtf8(b.hint));
    button->setCheckable(b.toggle);
    reg_->Add(b.name, button);
    // The CENTER button is the only one kept in a member. The connect below needs this table to
    // contain SpeedButton45 so that the pointer is set.
    if (std::string_view(b.name) == "SpeedButton45") SpeedButton45 = button;
  }
  auto* doubleSide = new QCheckBox(QStringLiteral("Double side"), more);
  doubleSide->setGeometry(200, 60, 100, 18);
  reg_->Add("CheckBox5", doubleSide);
  connect(SpeedButton45, &QPushButton::clicked, this, [this] { SpeedButton45Click(); });
}

// Centring is left entirely to the view input.
void TMain_Form::SpeedButton45Click() { input_->CentreView(); }

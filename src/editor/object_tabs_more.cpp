// The object groups of the More #1 and More #2 pages: lights, cameras and
// sinks, manual portal views, flyby cameras and sound sources.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>

#include "editor/object_tabs.h"
#include "editor/translator/qt/control_registry.h"

namespace {

// Every group is 206 pixels wide at x = 2 on its page; the callers pass y and height, so the
// groups stack down the page.
QGroupBox* Group(QWidget* page, const char* caption, int y, int h, const char* hint = "")
{
  auto* g = new QGroupBox(QString::fromUtf8(caption), page);
  g->setGeometry(2, y, 206, h);
  g->setStatusTip(QString::fromUtf8(hint));
  return g;
}

}  // namespace

void TObjectTabs::BuildMorePage1(QWidget* page)
{
  // Lights take the top 150 pixels; cameras start at 152 and portals at 230, each just below the
  // one before.
  QGroupBox* lights = Group(page, "Lights", 0, 150);
  ModeButton(lights, "SpeedButton48", "Enable", 4, 16, "Enable/disable Light edit Mode", &TObjectEditor::LightsMode);
  ColourBox(lights, "ColorBox3", "Color", 60, 12, "Select source light color", &panel_.Lights.Colour);
  // Brightness allows -31 to 31 and starts at 4, so the starting record is Brightness 4, FallOff
  // 2, Power 0 and Effect 0.
  Spin(lights, "SpinEdit15", "Brightness", 4, 46, -31, 31, 4, "Light intensity, (0-31)", &panel_.Lights.Brightness);
  Spin(lights, "SpinEdit14", "FallOff", 64, 46, 1, 18, 2, "Total square sectors to cover", &panel_.Lights.FallOff);
  Spin(lights, "SpinEdit21", "LP", 124, 46, -18, 18, 0, "Increase/decrease Light Power", &panel_.Lights.Power);
  Spin(lights, "SpinEdit22", "Fx-Effect", 4, 82, -16, 14, 0,
       "0=Normal Mix, -1=Overwrite, -2 = XORed,  -3 = FOG, 1 to 4=Fx effect", &panel_.Lights.Effect);
  Check(lights, "CheckBox2", "Affect Faces", 64, 84, true, "Affect faces geometry with light properties",
        &panel_.Lights.AffectFaces);
  Check(lights, "CheckBox3", "Fake", 64, 100, false,
        "Real source light object will not be included in compiled in level", &panel_.Lights.Fake);
  QCheckBox* hide = Check(lights, "CheckBox4", "Hide", 150, 100, false, "Hide all sources lights except current",
                          &panel_.Lights.Hide);
  // On a click Qt emits toggled before clicked, so Check's connection has already written
  // panel_.Lights.Hide when HideOtherLights runs. ShowPanel's setChecked emits no clicked, so
  // writing the record back never hides or shows lights.
  connect(hide, &QCheckBox::clicked, this,
          [this](bool on) { editor_->HideOtherLights(on); });
  QAbstractButton* replace = Button(lights, "Button28", "Replace", 4, 122, 64,
                                    "Overwrite properties for current Light", &TObjectEditor::ReplaceLight);
  Button(lights, "Button27", "Delete", 72, 122, 64, "Delete current light", &TObjectEditor::DeleteLight);
  // PopupMenu2, on a right click of "Replace".
  auto* menu = new QMenu(replace);
  menu->setObjectName(QStringLiteral("PopupMenu2"));
  const struct {
    const char* name;
    const char* caption;
    void (TObjectEditor::*run)();
  } items[] = {
      {"Replacecolorforalllights1", "Replace &color in all lights", &TObjectEditor::ReplaceColourInAllLights},
      {"ReplaceIntensityinalllights1", "Replace &Intensity in all lights", &TObjectEditor::ReplaceIntensityInAllLights},
      {"Deletealllights1", "&Delete all lights", &TObjectEditor::DeleteAllLights},
      {nullptr, nullptr, nullptr},
      {"UpdateOrnaments1", "&Update Ornaments", &TObjectEditor::UpdateOrnaments},
  };
  for (const auto& item : items) {
    // An entry with a null name is a separator; only real actions are registered and connected.
    if (item.name == nullptr) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromUtf8(item.caption));
    action->setObjectName(QString::fromUtf8(item.name));
    reg_.Add(item.name, action);
    // run is copied into the lambda because items is a local array that is gone once this function
    // returns.
    connect(action, &QAction::triggered, this, [this, run = item.run] { (editor_.get()->*run)(); });
  }
  replace->setContextMenuPolicy(Qt::CustomContextMenu);
  // The click point is in button coordinates, so it is mapped to the screen before the menu pops
  // up there.
  connect(replace, &QWidget::customContextMenuRequested, this,
          [replace, menu](const QPoint& at) { menu->popup(replace->mapToGlobal(at)); });

  // The doubled ampersand shows as a single '&' in the group title.
  QGroupBox* cameras = Group(page, "Cameras && Sinks", 152, 76);
  ModeButton(cameras, "SpeedButton26", "Add", 4, 16, "Enable/disable Camera Mode", &TObjectEditor::CamerasMode);
  Choice(cameras, "ComboBox1", {"Camera", "Sink"}, 60, 16, 70, "Select Camera or Sink type", &panel_.Cameras.Kind);
  // No caption, so no label: the spin box sits at y = 16 beside the combo box.
  Spin(cameras, "SpinEdit4", nullptr, 136, 16, 0, 31, 0, "Waterflow strong for Sinks", &panel_.Cameras.Strength);
  Spin(cameras, "SpinEdit7", nullptr, 4, 44, 0, 65535, 0, "Flags value (unknown)", &panel_.Cameras.Flags);
  Button(cameras, "Button8", "Replace", 64, 44, 64, "Overwrite properties for current Camera/Sink",
         &TObjectEditor::ReplaceCamera);
  Button(cameras, "Button7", "Delete", 132, 44, 64, "Delete LAST camera/sink", &TObjectEditor::DeleteCamera);

  QGroupBox* portals = Group(page, "Manual Portal Views", 230, 108);
  ModeButton(portals, "SpeedButton70", "Add", 4, 16, "Add maual portal view", &TObjectEditor::PortalsMode);
  Spin(portals, "SpinEdit17", "Room #", 60, 12, 1, 255, 1, "What room the portal will show", &panel_.Portals.TargetRoom);
  Spin(portals, "SpinEdit16", "Width", 120, 12, 1, 32, 1, "the width in tiles for the portal view", &panel_.Portals.Width);
  Spin(portals, "SpinEdit18", "Height", 4, 46, 1, 32, 1, "The heigh or long in tiles for the portal view",
       &panel_.Portals.Length);
  // Side is the index in this list, from 0 for Front through 5 for Floor.
  Choice(portals, "ComboBox5", {"Front", "Back", "Left", "Right", "Ceiling", "Floor"}, 64, 60, 70,
         "Where is facing the portal view", &panel_.Portals.Side);
  Spin(portals, "SpinEdit19", "Room Side", 140, 46, 0, 255, 0, "Manual room side linking", &panel_.Portals.RoomSide);
  Button(portals, "Button30", "Replace", 4, 82, 64, "Replace the current portal view", &TObjectEditor::ReplacePortal);
  Button(portals, "Button31", "Delete", 72, 82, 64, "Delete the last portal view", &TObjectEditor::DeletePortal);
}

void TObjectTabs::BuildMorePage2(QWidget* page)
{
  // FlyBy cameras fill the top 200 pixels of the page, and sound sources start at 202.
  QGroupBox* flybys = Group(page, "FlyBy Cameras", 0, 200, "FlyBy cameras mannager");
  ModeButton(flybys, "SpeedButton93", "Add", 4, 16, "Enable Flyby camera edit Mode", &TObjectEditor::FlybyCamerasMode);
  Spin(flybys, "SpinEdit24", "Seq", 60, 12, 1, 99, 1, "Id Sequence", &panel_.Flybys.Sequence);
  Spin(flybys, "SpinEdit23", "Number", 120, 12, 0, 99, 0, "Correlative camera order ", &panel_.Flybys.Number);
  Spin(flybys, "SpinEdit25", "Timer", 4, 46, 0, 9999, 0, "Timer", &panel_.Flybys.Timer);
  Spin(flybys, "SpinEdit26", "Speed", 64, 46, 0, 9999, 1, "Speed", &panel_.Flybys.Speed);
  Spin(flybys, "SpinEdit27", "Roll", 124, 46, -32768, 32767, 0, "Roll", &panel_.Flybys.Roll);
  Spin(flybys, "SpinEdit28", "FOV", 4, 80, 0, 999, 80, "FOV", &panel_.Flybys.Fov);
  // Sixteen toggles, SpeedButton77 to SpeedButton92, in two rows of eight: n = 9 gives x = 4 + 24
  // * 1 = 28 and y = 120 + 22 * 1 = 142, captioned "9" and driving Flags[9].
  for (int n = 0; n < 16; ++n) {
    const std::string name = "SpeedButton" + std::to_string(77 + n);
    Toggle(flybys, name.c_str(), std::to_string(n).c_str(), 4 + 24 * (n % 8), 120 + 22 * (n / 8), 22, "",
           &panel_.Flybys.Flags[static_cast<std::size_t>(n)]);
  }
  Button(flybys, "Button33", "Replace", 4, 170, 64, "Replace properties with current values",
         &TObjectEditor::ReplaceFlybyCamera);
  Button(flybys, "Button34", "Delete", 72, 170, 64, "Delete <<LASTEST>> flyby camera object.",
         &TObjectEditor::DeleteFlybyCamera);

  QGroupBox* sounds = Group(page, "Sound Sources", 202, 80, "Add sound sources to the level.");
  ModeButton(sounds, "SpeedButton94", "Add", 4, 16, "Enable Sound Source Mode", &TObjectEditor::SoundSourcesMode);
  Spin(sounds, "SpinEdit29", "Sound ID", 60, 12, 0, 64535, 0, "Internal Sound Index.", &panel_.Sounds.Sound);
  // Flag is limited to 1, 2 or 3 and starts at 1.
  Spin(sounds, "SpinEdit30", "Flag", 120, 12, 1, 3, 1, "Flag value (1, 2, 3)", &panel_.Sounds.Flags);
  Button(sounds, "Button32", "Replace", 4, 50, 64, "Replace current properties", &TObjectEditor::ReplaceSoundSource);
  Button(sounds, "Button35", "Delete", 72, 50, 64, "Delete selected sound source object",
         &TObjectEditor::DeleteSoundSource);
}

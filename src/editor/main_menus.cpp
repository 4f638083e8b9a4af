// The main menu. Items whose editing comes with the view and editing code
// are in place with their names, captions and shortcuts and do nothing yet.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "editor/main_form.h"
#include "editor/translator/qt/control_registry.h"

namespace {

// One menu row. name doubles as the Qt object name and the registry key; checked only has effect
// when checkable is true.
struct TMenuEntry {
  const char* name;     // component name; nullptr: a separator
  const char* caption;
  const char* shortcut;
  bool checked;         // checkable and checked at start
  bool checkable;
};

// addItem turns an entry with a null name into a separator.
constexpr TMenuEntry kSeparator{nullptr, nullptr, nullptr, false, false};

// Only ShowTextureAttrib1 starts checked; the other checkable items start cleared.
const TMenuEntry kViewMenu[] = {
    {"HideCeiling1", "Hide &Ceiling", nullptr, false, true},
    {"HideFloor1", "Hide &Floor", nullptr, false, true},
    {"HideOrnaments1", "Hide &Ornaments", nullptr, false, true},
    {"HideItems1", "Hide &Items", nullptr, false, true},
    kSeparator,
    {"DrawLightMesh1", "&Draw Light Mesh", "F2", false, true},
    {"ShowTextureAttrib1", "&Show Texture Attrib", "F3", true, true},
    {"AutoMode1", "&AutoMode", nullptr, false, true},
    kSeparator,
    {"BlackBackground1", "&Black Background", nullptr, false, true},
};

const TMenuEntry kEditMenu[] = {
    {"Undo1", "&Undo", "Ctrl+U", false, false},
    {"Redo1", "&Redo", "Ctrl+R", false, false},
    kSeparator,
    {"CopyBlock1", "Copy &Block", "Ctrl+C", false, false},
    {"PasteFloorBlock1", "Paste &Floor Block", "Ctrl+V", false, false},
    {"PasteCeilingBlock1", "Paste &Ceiling Block ", "Ctrl+Alt+V", false, false},
    kSeparator,
    {"CopyTo1", "Copied Room List...", nullptr, false, false},
    kSeparator,
    {"ClearDoorFloorthisroomonly1", "Clear Floor Door (this room only)", nullptr, false, false},
    {"ClearCeilingDoorthisroomonly1", "Clear Ceiling Door  (this room only)", nullptr, false, false},
    kSeparator,
    {"ClearAllObjetcs1", "Clear All &Objetcs", nullptr, false, false},
    {"DeleteLastTrigger1", "&Delete Last Trigger", nullptr, false, false},
    {"ItemsList1", "&Items List", "Ctrl+I", false, false},
    {"riggersList1", "Triggers List", "Ctrl+G", false, false},
    {"QuickTriggerAdd1", "Quick Trigger - Add", nullptr, false, true},
    kSeparator,
    {"ApplyTextureAttribtoFloor1", "Apply Texture Attrib to Floor", nullptr, false, false},
    {"ApplyTextureAttribtoCeiling1", "Apply Texture Attrib to Ceiling", nullptr, false, false},
    {"ApplyTextureAttribtoWalls1", "Apply Texture Attrib to Walls", nullptr, false, false},
    kSeparator,
    {"AllowRoombordersadjustment1", "Allow Room borders adjustment", nullptr, false, true},
};

const TMenuEntry kRoomsMenu[] = {
    {"AddRoom1", "&New", nullptr, false, false},
    {"Properties1", "&Properties", nullptr, false, false},
    {"Delete1", "&Delete", nullptr, false, false},
    {"Clone1", "&Clone", "Ctrl+K", false, false},
    {"Copy1", "Copy", nullptr, false, false},
    {"Paste1", "Paste", nullptr, false, false},
    kSeparator,
    {"BoundRoom1", "Bound Room", "Ctrl+B", false, false},
    kSeparator,
    {"SendtoFront1", "Send to &Front", nullptr, false, false},
    {"SendtoBack1", "Send to &Back", nullptr, false, false},
    {"SendtoRight2", "Send to &Right", nullptr, false, false},
    {"SendtoLeft1", "Send to &Left", nullptr, false, false},
    {"SendtoUp2", "Send to &Up", nullptr, false, false},
    {"SendtoDown1", "Send to Do&wn", nullptr, false, false},
    kSeparator,
    {"MoveMap1", "&Move Map", nullptr, false, false},
};

}  // namespace

void TMain_Form::BuildMenus()
{
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  TRegisteredWindow& reg = *reg_;

  // Registers the menu's own action under the menu's name, so the top-level caption can be reached
  // through the registry like any item.
  auto addMenu = [&](const char* name, const char* caption) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QString::fromLatin1(name));
    reg.Add(name, menu->menuAction());
    return menu;
  };
  // Returns nullptr for a separator. Otherwise the action gets its object name, optional shortcut
  // and check state, and is registered with the given tag (0 unless passed).
  auto addItem = [&](QMenu* menu, const TMenuEntry& e, int tag = 0) -> QAction* {
    if (e.name == nullptr) {
      menu->addSeparator();
      return nullptr;
    }
    QAction* a = menu->addAction(QString::fromUtf8(e.caption));
    a->setObjectName(QString::fromLatin1(e.name));
    if (e.shortcut != nullptr) a->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
    if (e.checkable) {
      a->setCheckable(true);
      a->setChecked(e.checked);
    }
    reg.Add(e.name, a, tag);
    return a;
  };
  // Shorthand for an entry that always starts unchecked.
  auto item = [&](QMenu* menu, const char* name, const char* caption, const char* shortcut = nullptr,
                  bool checkable = false) {
    return addItem(menu, TMenuEntry{name, caption, shortcut, false, checkable});
  };
  // Connects an action's triggered signal to a no-argument member function of the form.
  auto on = [this](QAction* a, void (TMain_Form::*handler)()) {
    connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  };

  File1 = addMenu("File1", "&File");
  New1 = item(File1, "New1", "&New Project");
  Open1 = item(File1, "Open1", "&Open Project", "Ctrl+O");
  Save1 = item(File1, "Save1", "&Save", "Ctrl+S");
  SaveAs1 = item(File1, "SaveAs1", "Save &As...", "Ctrl+A");
  File1->addSeparator();
  OpenBaselevel1 = item(File1, "OpenBaselevel1", "Open &Base level");
  OpenTtextures1 = item(File1, "OpenTtextures1", "Open &Textures", "Ctrl+T");
  DonotOpenbaseautomatically1 = item(File1, "DonotOpenbaseautomatically1", "Do not Open base automatically");
  DonotOpentexturesautomatically1 =
      item(File1, "DonotOpentexturesautomatically1", "Do not Open textures automatically");
  BuildLevel1 = item(File1, "BuildLevel1", "Build &Level", "F10");
  File1->addSeparator();
  Config1 = item(File1, "Config1", "&Config..");
  File1->addSeparator();
  Exit1 = item(File1, "Exit1", "&Exit");
  File1->addSeparator();
  // Five recent-file slots, None1 to None5, captioned "None" and registered with tag -1. Slot i
  // passes 0..4 to RecentFileClick.
  for (int i = 0; i < 5; ++i) {
    const std::string name = "None" + std::to_string(i + 1);
    QAction* a = File1->addAction(QStringLiteral("None"));
    a->setObjectName(QString::fromStdString(name));
    reg.Add(name, a, -1);
    None[static_cast<std::size_t>(i)] = a;
    connect(a, &QAction::triggered, this, [this, i] { RecentFileClick(i); });
  }
  // item() made these two non-checkable, so they are switched to checkable here.
  DonotOpenbaseautomatically1->setCheckable(true);
  DonotOpentexturesautomatically1->setCheckable(true);
  on(New1, &TMain_Form::New1Click);
  on(Open1, &TMain_Form::Open1Click);
  on(Save1, &TMain_Form::Save1Click);
  on(SaveAs1, &TMain_Form::SaveAs1Click);
  on(OpenBaselevel1, &TMain_Form::OpenBaselevel1Click);
  // A click flips the check mark of the two switches by itself.
  on(BuildLevel1, &TMain_Form::BuildLevel1Click);
  on(Config1, &TMain_Form::Config1Click);
  on(Exit1, &TMain_Form::Exit1Click);

  QMenu* view = addMenu("View1", "&View");
  for (const auto& e : kViewMenu) addItem(view, e);
  // findChild works here because actions added to a menu are created as its children, with object
  // names already set by addItem.
  AutoMode1 = view->findChild<QAction*>(QStringLiteral("AutoMode1"));
  ShowTextureAttrib1 = view->findChild<QAction*>(QStringLiteral("ShowTextureAttrib1"));

  QMenu* edit = addMenu("Edit1", "&Edit");
  // The Edit and Rooms entries get no handler in this function; only their names, captions and
  // shortcuts are set.
  for (const auto& e : kEditMenu) addItem(edit, e);
  QMenu* rooms = addMenu("Rooms1", "&Rooms");
  for (const auto& e : kRoomsMenu) addItem(rooms, e);

  QMenu* help = addMenu("Help1", "&Help");
  on(item(help, "ReadmeFile1", "&Readme File"), &TMain_Form::ReadmeFile1Click);
  on(item(help, "KeysGuide1", "&Keys Guide", "F1"), &TMain_Form::KeysGuide1Click);
  on(item(help, "About1", "&About..."), &TMain_Form::About1Click);
  help->addSeparator();
  on(item(help, "CreateNewLNGfile1", "&Create New LNG file"), &TMain_Form::CreateNewLNGfile1Click);
  on(item(help, "DisableLNG1", "Switch &Language"), &TMain_Form::DisableLNG1Click);
  on(item(help, "ReloadLNGfile1", "Reload LNG file", "Ctrl+L"), &TMain_Form::ReloadLNGfile1Click);
  help->addSeparator();
  // Carries Ctrl+Z but has no handler connected here.
  item(help, "check1", "check", "Ctrl+Z");
}

// Searches every action under the menu bar, including those in the menus, since findChildren is
// recursive. It keeps those with a shortcut, each only once.
QList<QAction*> TMain_Form::MenuKeys() const
{
  QList<QAction*> keys;
  for (QAction* action : menuBar()->findChildren<QAction*>()) {
    if (!action->shortcut().isEmpty() && !keys.contains(action)) keys.push_back(action);
  }
  return keys;
}

void TMain_Form::DonotOpenbaseautomatically1Click()
{
  // Flips the check mark; the state is read later through isChecked().
  DonotOpenbaseautomatically1->setChecked(!DonotOpenbaseautomatically1->isChecked());
}

void TMain_Form::DonotOpentexturesautomatically1Click()
{
  DonotOpentexturesautomatically1->setChecked(!DonotOpentexturesautomatically1->isChecked());
}

// The Triggers tab in the real main window: Triggers-mode clicks, the
// buttons, the parameter windows, the lists' windows and the Edit menu's
// trigger commands.
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "editor/faux_dialog1.h"
#include "editor/faux_dialog2.h"
#include "editor/fquick_items.h"
#include "editor/ftrigger_list.h"
#include "editor/main_triggers.h"
#include "tools_fixture.h"

namespace editor_test {
namespace {

// Adds a start in Triggers mode, a reader for list lines and an action lookup to the tools
// fixture.
class TriggersWindowTest : public ToolsWindowFixture {
 protected:
  // Triggers mode on, items and sectors marked by clicks.
  TMain_Form& StartTriggers(int items = 3)
  {
    // With the default three items, their ids are 101 to 103 and they stand at columns 2 to 4 on
    // row 4.
    TMain_Form& main = StartWithRoom(6, 6, items);
    Click(main, "SpeedButton32");
    return main;
  }
  // Reads each row's text in order so that a whole list can be compared in one expectation.
  QStringList Lines(QListWidget* list)
  {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
  }
  // Control already fails the test when no QAction of that name is registered.
  QAction* Action(TMain_Form& main, const char* name) { return Control<QAction>(main, name); }
};

TEST_F(TriggersWindowTest, ControlsStartAsTheFormDefinesThem)
{
  TMain_Form& main = Start();
  TTriggerTab& tab = main.TriggerTab();
  // ComboBox3 holds 17 trigger kinds and ComboBox4 holds 14 command kinds.
  ASSERT_EQ(tab.ComboBox3->count(), 17);
  EXPECT_EQ(tab.ComboBox3->itemText(15), QStringLiteral("TR3-Minecart RIGH"));
  ASSERT_EQ(tab.ComboBox4->count(), 14);
  EXPECT_EQ(tab.ComboBox4->itemText(11), QStringLiteral("FlyBy_Camera"));
  for (QAbstractButton* b : tab.FlagButtons) {
    EXPECT_TRUE(b->isChecked());
    EXPECT_EQ(b->statusTip(), QStringLiteral("TRiggers bitflags"));
  }
  EXPECT_FALSE(tab.SpeedButton98->isChecked());
  EXPECT_EQ(tab.SpinEdit3->minimum(), -128);
  EXPECT_EQ(tab.SpinEdit3->maximum(), 127);
  const struct {
    const char* name;
    const char* hint;
  } hints[] = {{"SpeedButton32", "Enable the trigger manager mode"},
               {"SpeedButton33", "Do_With_Activate"},
               {"SpeedButton34", "If_Lara_on_ground_do_with_activate"},
               {"SpeedButton35", "Do_with_deactivate"},
               {"SpeedButton36", "If_Lara_on_ground_do_with_deactivate"},
               {"SpeedButton37", "If_switch_is_ON"},
               {"SpeedButton38", "If_Key_is_On"},
               {"Button15", "Clear selected sectors"}};
  for (const auto& h : hints) EXPECT_EQ(Control<QWidget>(main, h.name)->statusTip().toStdString(), h.hint);
  EXPECT_EQ(main.ListBox5->statusTip(), QStringLiteral("TRiggers added to your level"));
  // Quick buttons 33 to 38 map to trigger kinds that are not in button order: 34 gives 2 and 35
  // gives 1. The mode button 32 maps to -1.
  const int kinds[] = {33, 34, 35, 36, 37, 38, 32};
  const int want[] = {0, 2, 1, 3, 4, 5, -1};
  for (std::size_t k = 0; k < 7; ++k) EXPECT_EQ(QuickButtonKind(kinds[k]), want[k]) << kinds[k];
}

TEST_F(TriggersWindowTest, EnableSwitchesTheModeAndReleasesTheOtherModeButtons)
{
  TMain_Form& main = StartWithRoom();
  // Items mode is switched on first, so that the test can see SpeedButton32 release SpeedButton20.
  Click(main, "SpeedButton20");
  ASSERT_EQ(main.Session().MainScene.Mode, EditorMode::Items);
  Click(main, "SpeedButton32");
  EXPECT_EQ(main.Session().MainScene.Mode, EditorMode::Triggers);
  EXPECT_FALSE(Control<QAbstractButton>(main, "SpeedButton20")->isChecked());
  // The second click leaves Triggers mode for Geometry, not for the mode that was on before.
  Click(main, "SpeedButton32");
  EXPECT_EQ(main.Session().MainScene.Mode, EditorMode::Geometry);
}

TEST_F(TriggersWindowTest, ClicksMarkItemsAndSectorsAndAQuickButtonMakesTheTrigger)
{
  TMain_Form& main = StartTriggers();
  // The status text shows the item's Id, 102, not its index 2.
  ClickItem(main, 2);
  EXPECT_EQ(main.StatusText(1), QStringLiteral("Item:<102>"));
  ClickItem(main, 3);
  // A second click on the same item or sector clears its mark again.
  ClickItem(main, 3);  // unmarked again
  ClickSector(main, 3, 3);
  ClickSector(main, 4, 3);
  ClickSector(main, 4, 3);  // unmarked again
  ClickSector(main, 2, 5);
  EXPECT_EQ(Project.Items[2].TriggerMark, 1);
  EXPECT_EQ(Project.Items[3].TriggerMark, 0);
  EXPECT_EQ(Sector(3, 3).Marked, 1);
  EXPECT_EQ(Sector(4, 3).Marked, 0);

  // With item 102 and sectors (3,3) and (2,5) marked, one trigger of kind 0 is made. Every marked
  // sector gets trigger number 1, and all marks are cleared.
  Click(main, "SpeedButton33");
  ASSERT_EQ(Project.TriggerCount, 1);
  const tproject_trigger& t = Project.Triggers[0];
  EXPECT_EQ(t.Kind, 0);
  EXPECT_EQ(t.Bits, 0x3E);
  ASSERT_EQ(t.CommandCount, 1);
  EXPECT_EQ(t.Commands[1].Kind, 0);
  // The command's value is the item's Id, not its index.
  EXPECT_EQ(t.Commands[1].Value, 102);
  EXPECT_EQ(Sector(3, 3).Trigger, 1);
  EXPECT_EQ(Sector(2, 5).Trigger, 1);
  EXPECT_EQ(Sector(3, 3).Marked, 0);
  EXPECT_EQ(Sector(4, 3).Trigger, 0);
  EXPECT_EQ(Project.Items[2].TriggerMark, 0);
  EXPECT_EQ(Lines(main.ListBox5), QStringList{QStringLiteral("1.- Do_Activate")});
  EXPECT_EQ(main.ListBox5->currentRow(), 0);
  EXPECT_EQ(Lines(main.ListBox6), QStringList{QStringLiteral("Item(102)")});

  // A Ctrl click on a triggered sector selects its trigger line and shows it.
  main.ListBox5->setCurrentRow(-1);
  // ComboBox3 is moved away from the trigger's kind, so the Ctrl click can be seen to set it back
  // to 0.
  main.TriggerTab().ComboBox3->setCurrentIndex(9);
  ClickSector(main, 3, 3, Qt::ControlModifier);
  EXPECT_EQ(main.ListBox5->currentRow(), 0);
  EXPECT_EQ(main.TriggerTab().ComboBox3->currentIndex(), 0);
  EXPECT_EQ(main.StatusText(1), QStringLiteral("TRigger Item:<0>"));
}

TEST_F(TriggersWindowTest, AShiftDragThenAddTriggersTheBlock)
{
  TMain_Form& main = StartTriggers();
  // Panel pixels map to sectors by tens. The press at (20,20) gives sector (2,2) and the release
  // at (35,45) gives (3,4), hence the block {2,2,3,4}.
  view->PickHook = [](int x, int y, TPickTag& tag, int) {
    tag.Kind = 1;
    tag.Room = 1;
    tag.Column = static_cast<uint8_t>(x / 10);
    tag.Row = static_cast<uint8_t>(y / 10);
    return true;
  };
  QWidget* panel = main.Panel1();
  QTest::mousePress(panel, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 20));
  // The move carries the held left button and Shift, so the panel treats it as part of a Shift
  // drag.
  QMouseEvent move(QEvent::MouseMove, QPointF(35, 45), panel->mapToGlobal(QPointF(35, 45)), Qt::NoButton,
                   Qt::LeftButton, Qt::ShiftModifier);
  QApplication::sendEvent(panel, &move);
  QTest::mouseRelease(panel, Qt::LeftButton, Qt::ShiftModifier, QPoint(35, 45));
  ASSERT_EQ(main.Input().SelectedBlock, (std::array<int, 4>{2, 2, 3, 4}));
  // The plain panel draws nothing: the drawing of the red block is stood in for.
  main.Session().MainScene.Layers.Items[SceneLayer::CurrentRoom].HighlightHit = true;
  ASSERT_TRUE(main.Input().BlockHighlightShown());
  // While the block highlight is shown, Add triggers every sector in the block: 2 columns by 3
  // rows, 6 sectors. Nothing needs to be marked.
  Click(main, "Button12");
  ASSERT_EQ(Project.TriggerCount, 1);
  for (int c = 1; c <= 6; ++c)
    for (int r = 1; r <= 6; ++r) {
      const bool inside = c >= 2 && c <= 3 && r >= 2 && r <= 4;
      EXPECT_EQ(Sector(c, r).Trigger, inside ? 1 : 0) << c << "," << r;
      EXPECT_EQ(Sector(c, r).Marked, 0) << c << "," << r;
    }
}

TEST_F(TriggersWindowTest, SwitchQuickButtonNeedsATriggerItem)
{
  TMain_Form& main = StartTriggers();
  ClickSector(main, 3, 3);
  // SpeedButton37 needs a trigger item, and none is set yet, so no trigger is made and the message
  // window is shown.
  Click(main, "SpeedButton37");
  EXPECT_EQ(Project.TriggerCount, 0);
  ASSERT_EQ(user.modalShown.size(), 1u);  // the message window
  EXPECT_EQ(user.modalShown[0], QStringLiteral("Fmessages"));

  // An Alt click makes item 1 the trigger item instead of marking it.
  ClickItem(main, 1, Qt::AltModifier);  // the trigger item
  EXPECT_EQ(Project.TriggerItem, 1);
  ClickItem(main, 3);
  Click(main, "SpeedButton37");
  ASSERT_EQ(Project.TriggerCount, 1);
  EXPECT_EQ(Project.Triggers[0].Kind, 4);
  EXPECT_EQ(Project.Triggers[0].Item, 101u);
  EXPECT_EQ(Sector(3, 3).Trigger, 1);
  // Item 1 stands at column 2, row 4, so its sector is triggered even though it was never clicked.
  EXPECT_EQ(Sector(2, 4).Trigger, 1);  // the switch's own sector
  // The trigger keeps the switch's Id, 101, and the trigger item is cleared after use.
  EXPECT_EQ(Project.TriggerItem, 0);
  EXPECT_EQ(Lines(main.ListBox6), QStringList{QStringLiteral("Item(103)")});
}

TEST_F(TriggersWindowTest, ParameterWindowsGiveTheCommandsTheirValues)
{
  TMain_Form& main = StartTriggers();
  TTriggerTab& tab = main.TriggerTab();
  // Nothing is marked, so the trigger has no sector and no command until Button16 adds them.
  Click(main, "Button12");  // a trigger on no sector
  ASSERT_EQ(Project.TriggerCount, 1);
  QString label;
  // "Play_Soundtrack": the field answered 12 and OK.
  user.modal.push_back([&label](QDialog& d) {
    auto& dialog = dynamic_cast<Tfaux_dialog1&>(d);
    label = dialog.Label1->text();
    dialog.SpinEdit1->setValue(12);
    dialog.Button1->click();
    return dialog.result();
  });
  // Index 7 of ComboBox4 gives the command kind 7 checked below.
  tab.ComboBox4->setCurrentIndex(7);
  Click(main, "Button16");
  EXPECT_EQ(label, QStringLiteral("Sound Track #--------->"));
  // "End_Level" starts at 0; the window closed by its frame keeps its value.
  int start = -1;
  user.modal.push_back([&start](QDialog& d) {
    auto& dialog = dynamic_cast<Tfaux_dialog1&>(d);
    start = dialog.SpinEdit1->value();
    dialog.SpinEdit1->setValue(3);
    // Rejected is returned without a button click, as if the frame closed the window. The value
    // typed before still becomes the command's value.
    return static_cast<int>(QDialog::Rejected);
  });
  tab.ComboBox4->setCurrentIndex(10);
  Click(main, "Button16");
  EXPECT_EQ(start, 0);
  // "Switch_Camera": the camera field starts at the camera count.
  Project.CameraCount = 4;
  std::array<int, 4> shown{};
  user.modal.push_back([&shown](QDialog& d) {
    auto& dialog = dynamic_cast<Tfaux_dialog2&>(d);
    shown = dialog.Values();
    dialog.SetValues({2, 9, 1, 0});
    return static_cast<int>(QDialog::Accepted);
  });
  tab.ComboBox4->setCurrentIndex(2);
  Click(main, "Button16");
  EXPECT_EQ(shown[0], 4);
  const tproject_trigger& t = Project.Triggers[0];
  ASSERT_EQ(t.CommandCount, 3);
  EXPECT_EQ(t.Commands[1].Kind, 7);
  EXPECT_EQ(t.Commands[1].Value, 12);
  EXPECT_EQ(t.Commands[2].Kind, 10);
  EXPECT_EQ(t.Commands[2].Value, 3);
  EXPECT_EQ(t.Commands[3].Kind, 2);
  EXPECT_EQ(CommandParams(t.Commands[3]), (std::array<uint16_t, 4>{2, 9, 1, 0}));
  EXPECT_EQ(Lines(main.ListBox6), (QStringList{QStringLiteral("Play_SoundTrack(12)"), QStringLiteral("End_Level(3)"),
                                               QStringLiteral("Switch_Camera(2,9,1,0)")}));
  // Selected again, the list shows the listed texts.
  main.ListBox5->setCurrentRow(-1);
  main.ListBox5->setCurrentRow(0);
  EXPECT_EQ(main.ListBox6->item(0)->text(), QStringLiteral("Play_Soundtrack(12)"));
  // After the trigger is selected again, the command list's current row is its last command.
  EXPECT_EQ(main.ListBox6->currentRow(), 2);
  // Delete takes the selected command.
  main.ListBox6->setCurrentRow(1);
  // Button18 removes the command on the current row, and the remaining commands keep their order.
  Click(main, "Button18");
  EXPECT_EQ(Project.Triggers[0].CommandCount, 2);
  EXPECT_EQ(Lines(main.ListBox6), (QStringList{QStringLiteral("Play_Soundtrack(12)"), QStringLiteral("Switch_Camera(2,9,1,0)")}));
}

TEST_F(TriggersWindowTest, DescriptionCopyPasteAndDeleteLast)
{
  TMain_Form& main = StartTriggers();
  TTriggerTab& tab = main.TriggerTab();
  // Kind 7, timer -5 and ONLY ONCE apply to the first Add. The second Add uses kind 0 with the
  // fields already reset.
  tab.ComboBox3->setCurrentIndex(7);
  tab.SpinEdit3->setValue(-5);
  tab.CheckBox1->setChecked(true);
  Click(main, "Button12");
  tab.ComboBox3->setCurrentIndex(0);
  Click(main, "Button12");
  EXPECT_EQ(Project.Triggers[0].Timer, -5);
  EXPECT_EQ(Project.Triggers[0].Once, 1);
  // The timer and "ONLY ONCE" go back after Add.
  EXPECT_EQ(tab.SpinEdit3->value(), 0);
  EXPECT_FALSE(tab.CheckBox1->isChecked());

  std::vector<QString> asked;
  // The hooks are copied and only askText is replaced. It records caption, prompt and starting
  // text, then answers "door".
  TUiHooks hooks = UiHooks();
  hooks.askText = [&asked](const QString& caption, const QString& prompt, QString& text) {
    asked = {caption, prompt, text};
    text = QStringLiteral("door");
    return true;
  };
  SetUiHooks(hooks);
  main.ListBox5->setCurrentRow(0);
  // The starting text offered is the trigger line's current text.
  tab.ListBox5DblClick();
  EXPECT_EQ(asked, (std::vector<QString>{QStringLiteral("Trigger description"),
                                         QStringLiteral("Type a description for this trigger:"),
                                         QStringLiteral("1.- Item_At_Sector")}));
  EXPECT_EQ(Project.Triggers[0].Text.str(), "door");
  EXPECT_EQ(main.ListBox5->item(0)->text(), QStringLiteral("door"));

  tab.CopyTriggerSlot1->trigger();
  // CopiedTriggerSlot holds the zero-based index of the copied trigger.
  EXPECT_EQ(main.CopiedTriggerSlot, 0);
  main.ListBox5->setCurrentRow(1);
  // Pasting on row 1 overwrites trigger 1 with a copy of trigger 0. The copy's description gets
  // the prefix "Copied - ".
  tab.Pastetriggerslot1->trigger();
  EXPECT_EQ(Project.Triggers[1].Kind, 7);
  EXPECT_EQ(Project.Triggers[1].Text.str(), "Copied - door");
  EXPECT_EQ(tab.ComboBox3->currentIndex(), 7);  // the pasted trigger shown

  // The last trigger, index 1, is removed, and the list is left with no current row.
  Action(main, "DeleteLastTrigger1")->trigger();
  EXPECT_EQ(Project.TriggerCount, 1);
  EXPECT_EQ(Lines(main.ListBox5), QStringList{QStringLiteral("door")});
  EXPECT_EQ(main.ListBox5->currentRow(), -1);
  // A paste with no line selected does nothing.
  tab.Pastetriggerslot1->trigger();
  EXPECT_EQ(Project.Triggers[0].Text.str(), "door");
}

TEST_F(TriggersWindowTest, QuickReplaceRewritesTheSelectedTrigger)
{
  TMain_Form& main = StartTriggers();
  // QuickTriggerAdd1 is checkable and switches the quick buttons between adding and replacing; its
  // text follows the check.
  QAction* quick = Action(main, "QuickTriggerAdd1");
  ClickSector(main, 2, 2);
  ClickItem(main, 1);
  Click(main, "SpeedButton33");
  quick->trigger();
  EXPECT_TRUE(quick->isChecked());
  EXPECT_EQ(quick->text(), QStringLiteral("Quick Trigger - Replace"));
  ClickSector(main, 3, 2);
  ClickItem(main, 2);
  // In replace mode the selected trigger is rewritten instead of a second one being made. Its kind
  // becomes 1, and it now holds two commands.
  Click(main, "SpeedButton35");
  ASSERT_EQ(Project.TriggerCount, 1);
  EXPECT_EQ(Project.Triggers[0].Kind, 1);
  EXPECT_EQ(Project.Triggers[0].CommandCount, 2);
  EXPECT_EQ(Sector(3, 2).Trigger, 1);
  EXPECT_EQ(main.ListBox5->item(0)->text(), QStringLiteral("1.- Do_Deactivate"));
  quick->trigger();
  EXPECT_EQ(quick->text(), QStringLiteral("Quick Trigger - Add"));
}

TEST_F(TriggersWindowTest, ItemsListWorksInItemsAndTriggersModeOnly)
{
  TMain_Form& main = StartWithRoom(6, 6, 3);
  // In Geometry mode the action opens no window at all.
  Action(main, "ItemsList1")->trigger();
  EXPECT_TRUE(user.modalShown.empty());  // Geometry mode: nothing

  Click(main, "SpeedButton32");
  Tfquick_items* items = nullptr;
  QStringList lines;
  bool triggerSelect = false;
  // Rows 0 and 2 are selected before OK, so items 1 and 3 get trigger marks and item 2 does not.
  user.modal.push_back([&](QDialog& d) {
    items = dynamic_cast<Tfquick_items*>(&d);
    for (int i = 0; i < items->ListBox1->count(); ++i) lines << items->ListBox1->item(i)->text();
    triggerSelect = items->Button2->isEnabled();
    items->ListBox1->item(0)->setSelected(true);
    items->ListBox1->item(2)->setSelected(true);
    items->Button1->click();
    return items->result();
  });
  Action(main, "ItemsList1")->trigger();
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("101.- ")));
  EXPECT_TRUE(triggerSelect);
  EXPECT_EQ(Project.Items[1].TriggerMark, 1);
  EXPECT_EQ(Project.Items[2].TriggerMark, 0);
  EXPECT_EQ(Project.Items[3].TriggerMark, 1);

  // Button2 on row 0 makes item 1 the trigger item and clears its mark.
  user.modal.push_back([](QDialog& d) {
    auto& w = dynamic_cast<Tfquick_items&>(d);
    w.ListBox1->setCurrentRow(0);
    w.Button2->click();
    return w.result();
  });
  Action(main, "ItemsList1")->trigger();
  EXPECT_EQ(Project.TriggerItem, 1);
  EXPECT_EQ(Project.Items[1].TriggerMark, 0);

  Click(main, "SpeedButton20");  // Items mode: one line, no trigger select
  // In Items mode the list allows a single selection, and Button2 is disabled. Row 1 makes item 2
  // current.
  user.modal.push_back([&](QDialog& d) {
    auto& w = dynamic_cast<Tfquick_items&>(d);
    triggerSelect = w.Button2->isEnabled();
    EXPECT_EQ(w.ListBox1->selectionMode(), QAbstractItemView::SingleSelection);
    w.ListBox1->setCurrentRow(1);
    w.Button1->click();
    return w.result();
  });
  Action(main, "ItemsList1")->trigger();
  EXPECT_FALSE(triggerSelect);
  EXPECT_EQ(Project.CurrentItem, 2);
}

TEST_F(TriggersWindowTest, TriggersListChoosesTheTrigger)
{
  TMain_Form& main = StartTriggers();
  TTriggerTab& tab = main.TriggerTab();
  // Two triggers are made, of kinds 8 and 12; the second stays selected.
  tab.ComboBox3->setCurrentIndex(8);
  Click(main, "Button12");
  tab.ComboBox3->setCurrentIndex(12);
  Click(main, "Button12");
  QStringList shown;
  int selected = -2;
  QSize size;
  user.modal.push_back([&](QDialog& d) {
    auto& w = dynamic_cast<Tftrigger_list&>(d);
    size = w.size();
    for (int i = 0; i < w.ListBox1->count(); ++i) shown << w.ListBox1->item(i)->text();
    // The window opens on the trigger selected in ListBox5, row 1. Accepting with row 0 selects
    // trigger 0 and shows its kind, 8.
    selected = w.ListBox1->currentRow();
    w.ListBox1->setCurrentRow(0);
    return static_cast<int>(QDialog::Accepted);
  });
  // The action is registered under this exact name.
  Action(main, "riggersList1")->trigger();
  EXPECT_EQ(size, QSize(605, 374));
  EXPECT_EQ(shown, (QStringList{QStringLiteral("1.- TRAPDOOR"), QStringLiteral("2.- Monkey_Swing")}));
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(main.ListBox5->currentRow(), 0);
  EXPECT_EQ(tab.ComboBox3->currentIndex(), 8);
}

TEST_F(TriggersWindowTest, OpenSelectsTheLastTriggerAndForgetsTheCopiedSlot)
{
  TMain_Form& main = StartTriggers();
  TTriggerTab& tab = main.TriggerTab();
  // Two triggers are saved, of kinds 3 and 11, and SpeedButton98 is checked for the second.
  tab.ComboBox3->setCurrentIndex(3);
  Click(main, "Button12");
  tab.ComboBox3->setCurrentIndex(11);
  tab.SpeedButton98->setChecked(true);
  Click(main, "Button12");
  main.ListBox5->setCurrentRow(0);
  // Slot 0 is copied before the save, so the open can be seen to forget it.
  tab.CopyTriggerSlot1->trigger();
  const QString file = programFolder + QStringLiteral("t.glx");
  ASSERT_TRUE(main.SaveProjectAs(file));
  // ComboBox3 is reset, so that the value 11 after opening must come from the loaded trigger.
  tab.ComboBox3->setCurrentIndex(0);
  main.OpenProject(file);
  EXPECT_EQ(main.ListBox5->count(), 2);
  EXPECT_EQ(main.ListBox5->currentRow(), 1);
  EXPECT_EQ(tab.ComboBox3->currentIndex(), 11);
  EXPECT_TRUE(tab.SpeedButton98->isChecked());
  EXPECT_EQ(main.StatusText(1), QStringLiteral("TRigger Item:<0>"));
  EXPECT_EQ(main.CopiedTriggerSlot, -1);
  // With the slot at -1, the paste leaves trigger 1's kind unchanged.
  tab.Pastetriggerslot1->trigger();
  EXPECT_EQ(Project.Triggers[1].Kind, 11);
}

}  // namespace
}  // namespace editor_test

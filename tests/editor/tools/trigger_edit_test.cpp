// The trigger editor: triggers and commands made through its handlers give
// the trigger records, sector numbers and list lines.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "editor/tools/trigger_edit.h"
#include "room_fixture.h"
#include "scene/project_payload.h"

namespace {

// Room 1 is the working room. The four items lie in room 2 at columns 1 to 4 of row 3 and have Ids
// 101 to 104. Each dialog callback records what it was shown.
struct TriggerFixture : ::testing::Test {
  tcuarto_list project;
  TTriggerEditor editor{project};
  std::vector<std::string> messages;
  std::vector<std::string> prompts;
  int answer = 0;

  TriggerFixture() {
    project.RoomCount = 2;
    project.Rooms.resize(3);
    project.Rooms[1] = MakeRoom(6, 6, 2);
    project.Rooms[2] = MakeRoom(5, 5, 2);
    project.CurrentRoom = 1;
    project.ItemCount = 4;
    for (int i = 1; i <= 4; ++i) {
      project.Items[static_cast<std::size_t>(i)].Id = static_cast<uint32_t>(100 + i);
      project.Items[static_cast<std::size_t>(i)].Room = 2;
      project.Items[static_cast<std::size_t>(i)].Column = static_cast<int16_t>(i);
      project.Items[static_cast<std::size_t>(i)].Row = 3;
    }
    editor.ShowMessage = [this](const std::string& m) { messages.push_back(m); };
    // Each prompt is recorded as "prompt=default value", and every answer is the fixture's answer
    // field.
    editor.AskParameter = [this](const std::string& prompt, int value) {
      prompts.push_back(prompt + "=" + std::to_string(value));
      return answer;
    };
  }
  tcuarto_sector& Sector(int room, int c, int r) { return At(project.Rooms[static_cast<std::size_t>(room)], c, r); }
  // Triggers are stored from index 0, so trigger n sits at n - 1, while Items and Commands are
  // read from index 1.
  tproject_trigger& Trigger(int n) { return project.Triggers[static_cast<std::size_t>(n - 1)]; }
  void MarkItems(std::initializer_list<int> items) {
    for (const int i : items) project.Items[static_cast<std::size_t>(i)].TriggerMark = 1;
  }
};

TEST_F(TriggerFixture, AddMakesTheRecordAndPutsItsNumberOnTheMarkedSectors) {
  Sector(1, 2, 2).Marked = 1;
  // Marked border sectors receive the trigger number as well.
  Sector(1, 1, 1).Marked = 1;  // the border ring too
  editor.KindBox = 9;
  editor.FlagButtons = {true, false, true, false, true};
  editor.FreezeButton = true;
  editor.Timer = -5;
  editor.OnlyOnce = true;
  editor.AddTrigger();
  ASSERT_EQ(project.TriggerCount, 1);
  const tproject_trigger& t = Trigger(1);
  EXPECT_EQ(t.Text.str(), "1.- Lara_in_Combat");
  EXPECT_EQ(t.Kind, 9);
  // Flag button k sets bit k + 1 and the freeze button sets bit 6.
  EXPECT_EQ(t.Bits, 0b0110'1010);  // bits 1, 3, 5 and 6
  EXPECT_EQ(t.Timer, -5);
  EXPECT_EQ(t.Once, 1);
  // No trigger item was chosen, so the record names item 0.
  EXPECT_EQ(t.Item, 0u);
  EXPECT_EQ(t.CommandCount, 0);
  EXPECT_EQ(Sector(1, 2, 2).Trigger, 1);
  EXPECT_EQ(Sector(1, 1, 1).Trigger, 1);
  EXPECT_EQ(Sector(1, 2, 2).Marked, 0);
  EXPECT_EQ(Sector(1, 3, 3).Trigger, 0);
  EXPECT_EQ(editor.TriggerLines, (std::vector<std::string>{"1.- Lara_in_Combat"}));
  EXPECT_EQ(editor.TriggerLine, 0);
  // The resets; the kind and the buttons keep their state.
  EXPECT_EQ(editor.Timer, 0);
  EXPECT_FALSE(editor.OnlyOnce);
  EXPECT_FALSE(editor.FreezeButton);
  EXPECT_EQ(editor.KindBox, 9);
  EXPECT_FALSE(editor.FlagButtons[1]);
}

TEST_F(TriggerFixture, EveryKindGivesItsRecordAndText) {
  const char* const texts[kTriggerKindCount] = {
      "Do_Activate", "Do_Deactivate", "Lara_on_Ground_Do_Activate", "Lara_on_Ground_Do_Deactivate",
      "Switch_is_ON", "Key_is_ON", "Item_is_Picked_Up", "Item_At_Sector", "TRAPDOOR", "Lara_in_Combat",
      "Heavy Switch", "Item_At_Sector_do_Deactivate", "Monkey_Swing", "---DISABLED---", "TR3-Minecart LEFT",
      "TR3-Minecart RIGH", "TR3-Minecart STOP"};
  for (int kind = 0; kind < kTriggerKindCount; ++kind) {
    // The trigger item is set before each add because adding a trigger clears it. Item 2's Id is
    // 102.
    project.TriggerItem = 2;
    editor.KindBox = kind;
    editor.AddTrigger();
    const int n = kind + 1;
    ASSERT_EQ(project.TriggerCount, n);
    EXPECT_EQ(Trigger(n).Kind, kind);
    EXPECT_EQ(Trigger(n).Item, 102u);
    EXPECT_EQ(Trigger(n).Text.str(), std::to_string(n) + ".- " + texts[kind]);
  }
}

TEST_F(TriggerFixture, SwitchKeyAndPickUpNeedATriggerItemAndMarkItsOwnSector) {
  // Kinds 4, 5 and 6 refuse to add without a trigger item and show one message each.
  for (const int kind : {4, 5, 6}) {
    editor.KindBox = kind;
    project.TriggerItem = 0;
    editor.AddTrigger();
  }
  EXPECT_EQ(project.TriggerCount, 0);
  EXPECT_EQ(messages, std::vector<std::string>(3, kNeedTriggerItemMessage));
  // The item lies in room 2 while the working room is 1.
  project.TriggerItem = 3;
  editor.KindBox = 4;
  editor.AddTrigger();
  ASSERT_EQ(project.TriggerCount, 1);
  EXPECT_EQ(Trigger(1).Item, 103u);
  // The trigger goes onto the item's own sector, column 3 row 3 of room 2, not onto the working
  // room 1.
  EXPECT_EQ(Sector(2, 3, 3).Trigger, 1);
  EXPECT_EQ(Sector(1, 3, 3).Trigger, 0);
  EXPECT_EQ(project.TriggerItem, 0);
}

TEST_F(TriggerFixture, ReplaceApplyAndClear) {
  editor.KindBox = 0;
  editor.AddTrigger();
  editor.AddTrigger();
  editor.TriggerLine = 0;
  editor.KindBox = 8;
  Sector(1, 4, 4).Marked = 1;
  // Replace rewrites trigger 1 in place, renumbers its text and list line, and marks the newly
  // marked sector with 1.
  editor.ReplaceTrigger();
  EXPECT_EQ(Trigger(1).Text.str(), "1.- TRAPDOOR");
  EXPECT_EQ(editor.TriggerLines[0], "1.- TRAPDOOR");
  EXPECT_EQ(Trigger(1).Kind, 8);
  EXPECT_EQ(Sector(1, 4, 4).Trigger, 1);

  editor.LastPickRoom = 2;  // the working room
  editor.TriggerLine = 1;
  Sector(2, 2, 2).Marked = 1;
  Sector(1, 2, 2).Marked = 1;
  // Apply writes the selected line's number onto the marked sectors of LastPickRoom only. Room 1's
  // marked sector keeps number 0 and stays marked.
  editor.ApplyTrigger();
  EXPECT_EQ(Sector(2, 2, 2).Trigger, 2);
  EXPECT_EQ(Sector(1, 2, 2).Trigger, 0);
  EXPECT_EQ(Sector(1, 2, 2).Marked, 1);

  editor.TriggerLine = -1;  // no line: number 0
  Sector(2, 3, 2).Marked = 1;
  Sector(2, 3, 2).Trigger = 2;
  // With no selected line, Apply writes 0 and so removes the trigger number.
  editor.ApplyTrigger();
  EXPECT_EQ(Sector(2, 3, 2).Trigger, 0);
  Sector(2, 2, 2).Marked = 1;
  // Clear sets the number to 0 and also removes the mark.
  editor.ClearTrigger();
  EXPECT_EQ(Sector(2, 2, 2).Trigger, 0);
  EXPECT_EQ(Sector(2, 2, 2).Marked, 0);
}

TEST_F(TriggerFixture, ItemCommandsGoInItemOrderAfterTheSelectedCommand) {
  editor.AddTrigger();
  editor.CommandBox = 10;
  answer = 4;
  editor.AddCommand();  // End_Level(4)
  editor.AddCommand();  // End_Level(4) again
  editor.CommandLine = 0;
  MarkItems({4, 1, 3});
  editor.CommandBox = 0;
  // Item commands are inserted after the selected command in item order 1, 3, 4, whatever order
  // the marks were set in.
  editor.AddCommand();
  const tproject_trigger& t = Trigger(1);
  ASSERT_EQ(t.CommandCount, 5);
  EXPECT_EQ(editor.CommandLines,
            (std::vector<std::string>{"End_Level(4)", "Item(101)", "Item(103)", "Item(104)", "End_Level(4)"}));
  EXPECT_EQ(t.Commands[2].Value, 101);
  EXPECT_EQ(t.Commands[4].Value, 104);
  EXPECT_EQ(t.Commands[5].Kind, 10);
  // The selection moves to the last inserted command, and every item mark is cleared.
  EXPECT_EQ(editor.CommandLine, 4);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(project.Items[static_cast<std::size_t>(i)].TriggerMark, 0);

  // Replace takes the first marked item, Look_at_Item the last.
  MarkItems({2, 4});
  editor.CommandLine = 0;
  // For CommandBox 0, Replace uses the first marked item (2, Id 102).
  editor.ReplaceCommand();
  EXPECT_EQ(editor.CommandLines[0], "Item(102)");
  MarkItems({2, 4});
  editor.CommandBox = 1;
  editor.ReplaceCommand();
  EXPECT_EQ(editor.CommandLines[0], "Look_At_Item(104)");
  EXPECT_EQ(editor.CommandLine, 0);
  editor.SelectTrigger();
  EXPECT_EQ(editor.CommandLines[0], "Look_at_Item(104)");
  EXPECT_EQ(editor.CommandLine, 4);

  editor.CommandLine = 1;
  editor.DeleteCommand();
  EXPECT_EQ(t.CommandCount, 4);
  EXPECT_EQ(editor.CommandLines,
            (std::vector<std::string>{"Look_at_Item(104)", "Item(103)", "Item(104)", "End_Level(4)"}));
}

TEST_F(TriggerFixture, EachCommandKindGivesItsRecordAndTexts) {
  struct Case {
    int Kind;
    const char* Added;
    const char* Listed;
    const char* Prompt;
  };
  project.CameraCount = 7;
  project.FlybyCount = 2;
  project.Flybys[2].Sequence = 9;
  // The camera dialog is offered the camera count 7 as its first value and answers 7, 12, 1, 1.
  editor.AskCameraParameters = [](std::array<int, 4> v) {
    EXPECT_EQ(v[0], 7);
    return std::array<int, 4>{v[0], 12, 1, 1};
  };
  editor.AddTrigger();
  const Case cases[] = {
      {2, "Switch_Camera(7,12,1,1)", "Switch_Camera(7,12,1,1)", nullptr},
      {3, "Underwater_flow(5)", "Underwater_Flow(5)", "Sink #------------->=7"},
      {4, "Alternate_ON(5)", "Alternate_ON(5)", "Alternate Group---------->=5"},
      {5, "Alternate_OFF(5)", "Alternate_OFF(5)", "Alternate Group---------->=5"},
      {6, "Alternate_Flag(5)", "Alternate_Flag(5)", "Alternate Flag----------->=5"},
      {7, "Play_SoundTrack(5)", "Play_Soundtrack(5)", "Sound Track #--------->=5"},
      {8, "Secret_Found(5)", "Secret_Found(5)", "Secret #------------>=5"},
      {9, "Effects(5)", "Effects(5)", "Effects #------------>=5"},
      {10, "End_Level(5)", "End_Level(5)", "Next Level:-------->=0"},
      {11, "FlyBy Camera(5)", "FlyBy_Camera(5)", "FlyBy Camera Seq--->=9"},
      {12, "BodyBag(5)", "BodyBag(5)", "Parameter?--------->=0"},
      {13, "Cutscene(5)", "Cutscene(5)", "Parameter?--------->=0"},
  };
  answer = 5;
  for (const Case& k : cases) {
    prompts.clear();
    editor.CommandBox = k.Kind;
    editor.AddCommand();
    const tproject_trigger& t = Trigger(1);
    const ttrigger_command& c = t.Commands[static_cast<std::size_t>(t.CommandCount)];
    EXPECT_EQ(c.Kind, k.Kind);
    EXPECT_EQ(editor.CommandLines.back(), k.Added);
    // The line added at once may differ in case or spacing from CommandText's listed form.
    EXPECT_EQ(CommandText(c, true), k.Listed);
    if (k.Prompt != nullptr) {
      // Sink shows the default 7 and FlyBy the default 9, matching CameraCount and the sequence
      // set on flyby 2 above.
      EXPECT_EQ(prompts, std::vector<std::string>{k.Prompt});
      EXPECT_EQ(CommandParams(c), (std::array<uint16_t, 4>{5, 0, 0, 0}));
    }
  }
  // Minecart right and stop take no command; minecart left does.
  for (const auto& [kind, takes] : {std::pair{15, false}, std::pair{16, false}, std::pair{14, true}}) {
    const int before = Trigger(1).CommandCount;
    editor.KindBox = kind;
    editor.AddCommand();
    EXPECT_EQ(Trigger(1).CommandCount, before + (takes ? 1 : 0)) << kind;
  }
  // Full at 15: silently ignored.
  EXPECT_EQ(Trigger(1).CommandCount, 13);
  editor.AddCommand();
  editor.AddCommand();
  editor.AddCommand();
  // 12 cases plus the minecart-left command make 13. The next two adds reach 15 and the third is
  // dropped.
  EXPECT_EQ(Trigger(1).CommandCount, 15);
}

TEST_F(TriggerFixture, CommandWordsLieAtTheirOffsetsInTheStoredRecord) {
  editor.AddTrigger();
  editor.AskCameraParameters = [](std::array<int, 4>) { return std::array<int, 4>{0x0102, 0x0304, 1, 0}; };
  editor.CommandBox = 2;
  editor.AddCommand();
  Trigger(1).Text.assign("unique-trigger-text");
  const std::vector<uint8_t> bytes = EncodeProjectPayload(project);
  const std::string text = "unique-trigger-text";
  const auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
  ASSERT_NE(at, bytes.end());
  // The stored text is preceded by one length byte, so the record starts one byte before the text.
  const std::size_t record = static_cast<std::size_t>(at - bytes.begin()) - 1;  // the length byte
  const std::size_t command = record + 113;
  ASSERT_LT(command + 10, bytes.size());
  // The command's ten bytes are the kind, then the four parameters, each as a 16-bit little-endian
  // word.
  const uint8_t want[10] = {2, 0, 0x02, 0x01, 0x04, 0x03, 1, 0, 0, 0};
  for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(bytes[command + k], want[k]) << k;

  // Answers outside the window's fields are held to them.
  editor.AskCameraParameters = [](std::array<int, 4>) { return std::array<int, 4>{0, 5000, 7, -1}; };
  editor.AddCommand();
  // The answers are held to the field ranges: 0 becomes 1, 5000 becomes 1000, 7 becomes 1 and -1
  // becomes 0.
  EXPECT_EQ(CommandParams(Trigger(1).Commands[2]), (std::array<uint16_t, 4>{1, 1000, 1, 0}));
}

TEST_F(TriggerFixture, QuickButtonsAddOrReplaceWithOneItemCommandPerMarkedItem) {
  Sector(1, 3, 3).Marked = 1;
  MarkItems({1, 2});
  // A quick trigger of kind 2 adds one item command for each of the two marked items and numbers
  // the marked sector.
  editor.QuickTrigger(2);
  ASSERT_EQ(project.TriggerCount, 1);
  EXPECT_EQ(Trigger(1).Kind, 2);
  EXPECT_EQ(Trigger(1).CommandCount, 2);
  EXPECT_EQ(Sector(1, 3, 3).Trigger, 1);
  editor.QuickTrigger(5);
  // Kind 5 needs a trigger item, so it only shows the message and adds nothing.
  EXPECT_EQ(messages, std::vector<std::string>{kNeedTriggerItemMessage});
  EXPECT_EQ(project.TriggerCount, 1);
  editor.ToggleQuickReplace();
  EXPECT_EQ(editor.QuickCaption(), "Quick Trigger - Replace");
  MarkItems({3});
  // In replace mode the quick button rewrites trigger 1 instead of adding a second trigger.
  editor.QuickTrigger(1);
  EXPECT_EQ(project.TriggerCount, 1);
  EXPECT_EQ(Trigger(1).Kind, 1);
  EXPECT_EQ(Trigger(1).CommandCount, 3);
  editor.ToggleQuickReplace();
  EXPECT_EQ(editor.QuickCaption(), "Quick Trigger - Add");
}

TEST_F(TriggerFixture, DeleteLastCopyPasteAndDescription) {
  editor.DeleteLastTrigger();  // nothing to delete
  EXPECT_EQ(project.TriggerCount, 0);
  editor.KindBox = 0;
  editor.AddTrigger();
  editor.KindBox = 1;
  editor.AddTrigger();
  editor.KindBox = 2;
  editor.AddTrigger();
  editor.TriggerLine = 0;
  editor.CopyTriggerSlot();
  editor.TriggerLine = 1;
  editor.PasteTriggerSlot();
  editor.TriggerLine = 2;
  editor.PasteTriggerSlot();
  // Pasting copies the record and prefixes its text with "Copied - ", so both targets read the
  // same.
  EXPECT_EQ(Trigger(2).Text.str(), "Copied - 1.- Do_Activate");
  EXPECT_EQ(Trigger(3).Text.str(), "Copied - 1.- Do_Activate");
  EXPECT_EQ(Trigger(3).Kind, 0);
  // Pasting sets the kind box to the pasted kind, 0.
  EXPECT_EQ(editor.KindBox, 0);
  editor.CopyTriggerSlot();
  editor.TriggerLine = 0;
  editor.PasteTriggerSlot();
  // Copying an already copied slot stacks the prefix twice.
  EXPECT_EQ(Trigger(1).Text.str(), "Copied - Copied - 1.- Do_Activate");

  editor.AskDescription = [](std::string& text) {
    EXPECT_EQ(text, "Copied - Copied - 1.- Do_Activate");
    text = std::string(150, 'd');
    return true;
  };
  editor.EditDescription();
  // The dialog's 150 characters are cut to 100 in both the record and its list line.
  EXPECT_EQ(Trigger(1).Text.str(), std::string(100, 'd'));
  EXPECT_EQ(editor.TriggerLines[0], std::string(100, 'd'));

  Sector(1, 2, 2).Trigger = 3;
  // Deleting the last trigger clears the selection but leaves the number 3 on the sector.
  editor.DeleteLastTrigger();
  EXPECT_EQ(project.TriggerCount, 2);
  EXPECT_EQ(editor.TriggerLines.size(), 2u);
  EXPECT_EQ(editor.TriggerLine, -1);
  EXPECT_EQ(Sector(1, 2, 2).Trigger, 3);
  // The slot copied before no longer names a trigger; Open forgets it anyway.
  editor.OpenProject();
  EXPECT_EQ(editor.CopiedTriggerSlot, -1);
  EXPECT_EQ(editor.TriggerLine, 1);
  EXPECT_EQ(editor.StatusText, "TRigger Item:<0>");
}

TEST_F(TriggerFixture, StaleNumbersDoNothing) {
  // Every handler below must do nothing when the count names triggers the array does not hold.
  project.TriggerCount = 2;  // the array holds none
  editor.TriggerLines = {"a", "b"};
  editor.TriggerLine = 1;
  editor.SelectTrigger();
  editor.ReplaceTrigger();
  editor.AddCommand();
  editor.DeleteCommand();
  editor.PasteTriggerSlot();
  editor.EditDescription();
  project.TriggerCount = 0;
  project.TriggerItem = 50;  // beyond the items
  editor.KindBox = 4;
  // Trigger item 50 lies past the items, so kind 4 adds nothing.
  editor.AddTrigger();
  EXPECT_EQ(project.TriggerCount, 0);
  editor.LastPickRoom = 40;
  editor.KindBox = 0;
  // A LastPickRoom past the rooms still lets kind 0 add its record.
  editor.AddTrigger();
  EXPECT_EQ(project.TriggerCount, 1);
}

}  // namespace

/*
 * Runs the Triggers tab without widget code: public fields mirror the tab's controls and list
 * boxes, and each command reads them, rewrites the project's trigger records and the sectors that
 * point at them, then calls the optional hooks for values and redraws. Trigger t is numbered
 * 1-based on sectors and in its text but stored at Triggers[t-1]; commands and items are 1-based
 * inside their arrays. SelectedTrigger turns the trigger list's 0-based line into that number and
 * gates most commands. Stored counts are clamped before they index anything.
 */
#include "editor/tools/trigger_edit.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "scene/validity.h"

namespace {

// Indexed by trigger kind, the value of KindBox, and used as the text after "n.- " in a trigger's
// description.
constexpr const char* kKindTexts[kTriggerKindCount] = {
    "Do_Activate",      "Do_Deactivate",     "Lara_on_Ground_Do_Activate",   "Lara_on_Ground_Do_Deactivate",
    "Switch_is_ON",     "Key_is_ON",         "Item_is_Picked_Up",            "Item_At_Sector",
    "TRAPDOOR",         "Lara_in_Combat",    "Heavy Switch",                 "Item_At_Sector_do_Deactivate",
    "Monkey_Swing",     "---DISABLED---",    "TR3-Minecart LEFT",            "TR3-Minecart RIGH",
    "TR3-Minecart STOP"};

// Text written on add or replace, text used when the list is rebuilt.
struct TCommandTexts {
  const char* Added;
  const char* Listed;
};
constexpr TCommandTexts kCommandTexts[kCommandKindCount] = {
    {"Item", "Item"},
    {"Look_At_Item", "Look_at_Item"},
    {"Switch_Camera", "Switch_Camera"},
    {"Underwater_flow", "Underwater_Flow"},
    {"Alternate_ON", "Alternate_ON"},
    {"Alternate_OFF", "Alternate_OFF"},
    {"Alternate_Flag", "Alternate_Flag"},
    {"Play_SoundTrack", "Play_Soundtrack"},
    {"Secret_Found", "Secret_Found"},
    {"Effects", "Effects"},
    {"End_Level", "End_Level"},
    {"FlyBy Camera", "FlyBy_Camera"},
    {"BodyBag", "BodyBag"},
    {"Cutscene", "Cutscene"},
};

// Prompt of the one-number window for kinds 3..13.
constexpr const char* kPrompts[kCommandKindCount] = {
    nullptr,
    nullptr,
    nullptr,
    "Sink #------------->",
    "Alternate Group---------->",
    "Alternate Group---------->",
    "Alternate Flag----------->",
    "Sound Track #--------->",
    "Secret #------------>",
    "Effects #------------>",
    "Next Level:-------->",
    "FlyBy Camera Seq--->",
    "Parameter?--------->",
    "Parameter?--------->",
};

constexpr int kItemCommand = 0, kLookAtCommand = 1, kCameraCommand = 2;
// Kinds above this take no commands, so AddCommand does nothing while one of them is selected in
// the kind box.
constexpr int kLastKindTakingCommands = 14;

// Only kinds 4, 5 and 6 need a trigger item: they also write the trigger number on that item's own
// sector, and adding them without one shows kNeedTriggerItemMessage.
bool NeedsTriggerItem(int kind) { return kind >= 4 && kind <= 6; }

std::size_t Slot(int oneBased) { return static_cast<std::size_t>(oneBased); }

// Saturates instead of wrapping: -5 gives 0 and 70000 gives 65535.
uint16_t Word(int v) { return static_cast<uint16_t>(std::clamp(v, 0, 0xFFFF)); }

// A stored count below 0 or above kMaxTriggerCommands is read as 0 or the maximum, so loops over
// Commands stay inside the array.
int CommandCountOf(const tproject_trigger& t) { return std::clamp<int>(t.CommandCount, 0, kMaxTriggerCommands); }

}  // namespace

const char* TriggerKindText(int kind) { return kind >= 0 && kind < kTriggerKindCount ? kKindTexts[kind] : ""; }

// Value 65539 gives the words {3, 1, Param2, Param3}: 3 is the low half and 1 the high half.
// MakeCommand packs the same two words back, so the two calls are exact inverses.
std::array<uint16_t, 4> CommandParams(const ttrigger_command& c) {
  const auto value = static_cast<uint32_t>(c.Value);
  return {static_cast<uint16_t>(value & 0xFFFF), static_cast<uint16_t>(value >> 16), c.Param2, c.Param3};
}

ttrigger_command MakeCommand(int kind, const std::array<uint16_t, 4>& p) {
  ttrigger_command c;
  c.Kind = static_cast<int16_t>(kind);
  c.Value = static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 16));
  c.Param2 = p[2];
  c.Param3 = p[3];
  return c;
}

// Only the camera command shows all four words, as in "Switch_Camera(5,0,1,0)"; every other kind
// shows only the first, as in "Item(12)". An unknown kind gives an empty line.
std::string CommandText(const ttrigger_command& command, bool listed) {
  if (command.Kind < 0 || command.Kind >= kCommandKindCount) return "";
  const TCommandTexts& texts = kCommandTexts[command.Kind];
  const std::array<uint16_t, 4> p = CommandParams(command);
  std::string text = std::string(listed ? texts.Listed : texts.Added) + "(" + std::to_string(p[0]);
  if (command.Kind == kCameraCommand)
    text += "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," + std::to_string(p[3]);
  return text + ")";
}

int TTriggerEditor::WorkingRoom() const { return LastPickRoom != 0 ? LastPickRoom : project_->CurrentRoom; }

// TriggerLine 0 means trigger 1. A line of -1, or one past the stored triggers, gives 0.
int TTriggerEditor::SelectedTrigger() const {
  const int t = TriggerLine + 1;
  return TriggerLine >= 0 && ValidTrigger(*project_, t) ? t : 0;
}

// Buttons "1".."5" set bits 1..5 and "X" sets bit 6; bits 0 and 7 stay clear. With all five on and
// "X" off the result is 62. SelectTrigger reads the same positions back.
uint8_t TTriggerEditor::FlagBits() const {
  unsigned bits = 0;
  for (std::size_t k = 0; k < FlagButtons.size(); ++k)
    if (FlagButtons[k]) bits |= 1u << (k + 1);
  if (FreezeButton) bits |= 1u << 6;
  return static_cast<uint8_t>(bits);
}

void TTriggerEditor::FillRecord(tproject_trigger& t) const {
  t.Kind = static_cast<int16_t>(KindBox);
  // The timer is kept to the signed byte range, so 300 is stored as 127.
  t.Timer = static_cast<int16_t>(std::clamp(Timer, -128, 127));
  t.Once = OnlyOnce ? 1 : 0;
  t.Bits = FlagBits();
}

void TTriggerEditor::Message(const std::string& text) {
  if (ShowMessage) ShowMessage(Translate ? Translate(text) : text);
}

void TTriggerEditor::ClickBlock() {
  if (MarkHighlightedBlock) MarkHighlightedBlock();
}

// Every marked sector of the room gets the number and loses its mark, so each apply uses up the
// current marking. Trigger 0 clears the sector's trigger instead.
void TTriggerEditor::TriggerMarkedSectors(int room, int trigger) {
  tcuarto* r = RoomOf(*project_, room);
  if (r == nullptr) return;
  for (int c = 1; c <= r->Width; ++c)
    for (int row = 1; row <= r->Depth; ++row)
      if (tcuarto_sector* s = SectorOf(*r, c, row); s != nullptr && s->Marked != 0) {
        s->Trigger = static_cast<uint16_t>(trigger);
        s->Marked = 0;
      }
}

// The trigger item's own sector carries a switch, key or pick-up trigger.
// It is looked up in the item's own room: the working room may be another.
void TTriggerEditor::TriggerItemSector(int trigger) {
  if (!NeedsTriggerItem(KindBox) || !ValidTriggerItem(*project_)) return;
  const tproject_item& item = project_->Items[Slot(project_->TriggerItem)];
  tcuarto* room = RoomOf(*project_, item.Room);
  if (room == nullptr) return;
  if (tcuarto_sector* s = SectorOf(*room, item.Column, item.Row)) s->Trigger = static_cast<uint16_t>(trigger);
  // The item's room is redrawn here only when it differs from the working room, because
  // ResetAfterTrigger redraws the working room.
  if (RoomChanged && item.Room != WorkingRoom()) RoomChanged(item.Room);
}

// The trigger item is cleared only after TriggerItemSector has used it, so it must run last.
// Marked items are left as they are, so a following AddCommand can still turn them into Item
// commands.
void TTriggerEditor::ResetAfterTrigger(int room) {
  project_->TriggerItem = 0;
  Timer = 0;
  OnlyOnce = false;
  FreezeButton = false;
  if (RoomChanged) RoomChanged(room);
}

// Rebuilds the trigger list from the stored texts and selects the last trigger, which then loads
// its controls and commands.
void TTriggerEditor::OpenProject() {
  TriggerLines.clear();
  const int count = std::clamp<int>(project_->TriggerCount, 0, static_cast<int>(project_->Triggers.size()));
  for (int k = 0; k < count; ++k) TriggerLines.push_back(project_->Triggers[Slot(k)].Text.str());
  TriggerLine = static_cast<int>(TriggerLines.size()) - 1;
  CommandLines.clear();
  CommandLine = -1;
  CopiedTriggerSlot = -1;  // it named a trigger of the former project
  SelectTrigger();
}

void TTriggerEditor::SelectTrigger() {
  const int t = SelectedTrigger();
  if (TriggerLines.empty() || t == 0) return;
  const tproject_trigger& trigger = project_->Triggers[Slot(t - 1)];
  KindBox = trigger.Kind;
  Timer = trigger.Timer;
  OnlyOnce = trigger.Once != 0;
  // Bit k+1 goes to button k, the inverse of FlagBits.
  for (std::size_t k = 0; k < FlagButtons.size(); ++k) FlagButtons[k] = (trigger.Bits >> (k + 1)) & 1;
  FreezeButton = (trigger.Bits >> 6) & 1;
  StatusText = "TRigger Item:<" + std::to_string(trigger.Item) + ">";
  ListTriggerCommands();
}

void TTriggerEditor::ListTriggerCommands() {
  const int t = SelectedTrigger();
  if (TriggerLines.empty() || t == 0) return;
  const tproject_trigger& trigger = project_->Triggers[Slot(t - 1)];
  CommandLines.clear();
  // The listed texts are used here, which may differ from the texts written when a command is
  // added or replaced.
  for (int k = 1; k <= CommandCountOf(trigger); ++k) CommandLines.push_back(CommandText(trigger.Commands[Slot(k)], true));
  CommandLine = static_cast<int>(CommandLines.size()) - 1;
}

// The highlighted block is marked first, so its sectors are included when the marked sectors take
// the new number.
void TTriggerEditor::AddTrigger() {
  ClickBlock();
  const int room = WorkingRoom();
  const bool hasItem = ValidTriggerItem(*project_);
  if (!hasItem && NeedsTriggerItem(KindBox)) {
    Message(kNeedTriggerItemMessage);
    return;
  }
  // Sectors hold the number in 16 bits and the count is a signed 16-bit field.
  if (project_->TriggerCount < 0 || project_->TriggerCount >= std::numeric_limits<int16_t>::max()) return;
  const int n = project_->TriggerCount + 1;
  project_->TriggerCount = static_cast<int16_t>(n);
  // The vector grows only when needed; a record kept from a trigger deleted earlier is reused and
  // overwritten.
  if (project_->Triggers.size() < Slot(n)) project_->Triggers.resize(Slot(n));
  tproject_trigger& trigger = project_->Triggers[Slot(n - 1)];
  trigger = tproject_trigger{};
  FillRecord(trigger);
  trigger.Item = hasItem ? project_->Items[Slot(project_->TriggerItem)].Id : 0;
  trigger.CommandCount = 0;
  trigger.Text.assign(std::to_string(n) + ".- " + TriggerKindText(KindBox));
  // Dropping list lines past n-1 keeps the list aligned with the stored count before the new line
  // is appended, for example after DeleteLastTrigger left extra text lines.
  TriggerLines.resize(Slot(n - 1));
  TriggerLines.push_back(trigger.Text.str());
  TriggerLine = n - 1;
  CommandLines.clear();
  CommandLine = -1;
  // The new trigger stays selected with an empty command list, so a following AddCommand adds to
  // it.
  TriggerMarkedSectors(room, n);
  TriggerItemSector(n);
  ResetAfterTrigger(room);
}

void TTriggerEditor::ReplaceTrigger() {
  const int t = SelectedTrigger();
  if (project_->TriggerCount <= 0 || t == 0) return;
  const int room = WorkingRoom();
  tproject_trigger& trigger = project_->Triggers[Slot(t - 1)];
  FillRecord(trigger);
  // Without a valid trigger item the record keeps its former item id.
  if (ValidTriggerItem(*project_)) trigger.Item = project_->Items[Slot(project_->TriggerItem)].Id;
  trigger.Text.assign(std::to_string(t) + ".- " + TriggerKindText(KindBox));
  TriggerLines[Slot(t - 1)] = trigger.Text.str();
  TriggerMarkedSectors(room, t);
  TriggerItemSector(t);
  ResetAfterTrigger(room);
}

void TTriggerEditor::ApplyTrigger() {
  if (project_->TriggerCount <= 0) return;
  ClickBlock();
  // With no trigger selected the number written is 0, which clears the marked sectors the same way
  // ClearTrigger does.
  TriggerMarkedSectors(WorkingRoom(), SelectedTrigger());
  if (RoomChanged) RoomChanged(WorkingRoom());
}

void TTriggerEditor::ClearTrigger() {
  ClickBlock();
  TriggerMarkedSectors(WorkingRoom(), 0);
  if (RoomChanged) RoomChanged(WorkingRoom());
}

void TTriggerEditor::EditDescription() {
  const int t = SelectedTrigger();
  if (TriggerLines.empty() || t == 0 || !AskDescription) return;
  tproject_trigger& trigger = project_->Triggers[Slot(t - 1)];
  std::string text = trigger.Text.str();
  // On cancel the record and the list are left as they were.
  if (!AskDescription(text)) return;
  trigger.Text.assign(text);
  TriggerLines[Slot(t - 1)] = trigger.Text.str();
}

// Item gives one command per marked item in item order, or only the first marked one when
// firstItemOnly is set. Look-at keeps only the last marked item. Every other kind asks for its
// values and gives one command. An unknown kind gives an empty result.
std::vector<ttrigger_command> TTriggerEditor::NewCommands(bool firstItemOnly) {
  std::vector<ttrigger_command> commands;
  const int kind = CommandBox;
  if (kind == kItemCommand || kind == kLookAtCommand) {
    const int count = std::clamp<int>(project_->ItemCount, 0, kMaxItems);
    for (int i = 1; i <= count; ++i) {
      if (project_->Items[Slot(i)].TriggerMark == 0) continue;
      const ttrigger_command c = MakeCommand(kind, {Word(static_cast<int>(project_->Items[Slot(i)].Id & 0xFFFF)), 0, 0, 0});
      if (kind == kLookAtCommand) {
        commands = {c};  // the last marked one
      } else {
        commands.push_back(c);
        if (firstItemOnly) break;
      }
    }
  } else if (kind == kCameraCommand) {
    // The camera window opens on the project's camera count. A count of 0 becomes camera 1 after
    // the clamp below.
    KeptCamera[0] = project_->CameraCount;
    if (AskCameraParameters) KeptCamera = AskCameraParameters(KeptCamera);
    // The window's fields: camera 1..1000, timer 0..1000, zoom and once 0..1.
    KeptCamera = {std::clamp(KeptCamera[0], 1, 1000), std::clamp(KeptCamera[1], 0, 1000),
                  std::clamp(KeptCamera[2], 0, 1), std::clamp(KeptCamera[3], 0, 1)};
    commands.push_back(
        MakeCommand(kind, {Word(KeptCamera[0]), Word(KeptCamera[1]), Word(KeptCamera[2]), Word(KeptCamera[3])}));
  } else if (kind > kCameraCommand && kind < kCommandKindCount) {
    // A few kinds reset their starting value before the window opens: the sink starts at the
    // camera count; end level, body bag and cutscene start at 0; every other kind keeps the value
    // from its previous use.
    if (kind == 3) KeptParameter = project_->CameraCount;
    if (kind == 10 || kind == 12 || kind == 13) KeptParameter = 0;
    if (kind == 11) {
      const int flybys = std::clamp<int>(project_->FlybyCount, 0, kMaxFlybys);
      // Flybys is 1-based, so this is the sequence of the last flyby.
      KeptParameter = flybys > 0 ? project_->Flybys[Slot(flybys)].Sequence : 0;
    }
    const std::string prompt = Translate ? Translate(kPrompts[kind]) : kPrompts[kind];
    // Without the AskParameter hook the kept value is used unchanged and is not clamped.
    if (AskParameter) KeptParameter = std::clamp(AskParameter(prompt, KeptParameter), 0, 1000);
    commands.push_back(MakeCommand(kind, {Word(KeptParameter), 0, 0, 0}));
  }
  return commands;
}

// After any add or replace every item mark is cleared, so the next command starts from a fresh
// selection.
void TTriggerEditor::CommandTail() {
  const int count = std::clamp<int>(project_->ItemCount, 0, kMaxItems);
  for (int i = 1; i <= count; ++i) project_->Items[Slot(i)].TriggerMark = 0;
  if (ItemsChanged) ItemsChanged();
}

void TTriggerEditor::AddCommand() {
  const int t = SelectedTrigger();
  if (TriggerLines.empty() || t == 0 || KindBox < 0 || KindBox > kLastKindTakingCommands) return;
  tproject_trigger& trigger = project_->Triggers[Slot(t - 1)];
  // New commands go after the selected command line. With CommandLine 1 and three commands, pos is
  // 2: command 3 moves to slot 4 and the new one lands in slot 3. With no line selected (-1) they
  // go first.
  int pos = std::clamp(CommandLine + 1, 0, CommandCountOf(trigger));
  for (const ttrigger_command& command : NewCommands(false)) {
    const int count = CommandCountOf(trigger);
    // Commands past kMaxTriggerCommands are dropped silently, but the item marks are still
    // cleared.
    if (count >= kMaxTriggerCommands) break;
    for (int k = count; k >= pos + 1; --k) trigger.Commands[Slot(k + 1)] = trigger.Commands[Slot(k)];
    trigger.Commands[Slot(pos + 1)] = command;
    trigger.CommandCount = static_cast<int16_t>(count + 1);
    CommandLines.insert(CommandLines.begin() + std::min<std::ptrdiff_t>(pos, static_cast<std::ptrdiff_t>(CommandLines.size())),
                        CommandText(command, false));
    ++pos;
  }
  CommandTail();
  const int lines = static_cast<int>(CommandLines.size());
  // The selection moves to the line after the last one inserted, or to the last line when that is
  // past the end.
  CommandLine = pos < lines ? pos : lines - 1;
}

void TTriggerEditor::ReplaceCommand() {
  const int t = SelectedTrigger();
  if (TriggerLines.empty() || t == 0) return;
  tproject_trigger& trigger = project_->Triggers[Slot(t - 1)];
  const int s = CommandLine + 1;
  // Needs a selected command line that holds a stored command.
  if (CommandLine < 0 || s > CommandCountOf(trigger)) return;
  const std::vector<ttrigger_command> commands = NewCommands(true);
  if (!commands.empty()) {
    trigger.Commands[Slot(s)] = commands.front();
    if (Slot(s - 1) < CommandLines.size()) CommandLines[Slot(s - 1)] = CommandText(commands.front(), false);
  }
  CommandTail();
}

void TTriggerEditor::DeleteCommand() {
  const int t = SelectedTrigger();
  if (TriggerLines.empty() || t == 0) return;
  tproject_trigger& trigger = project_->Triggers[Slot(t - 1)];
  const int count = CommandCountOf(trigger);
  const int s = CommandLine + 1;
  if (CommandLine < 0 || s > count) return;
  // Later commands shift down one slot; the old last slot keeps a stale copy beyond the new count.
  for (int k = s; k < count; ++k) trigger.Commands[Slot(k)] = trigger.Commands[Slot(k + 1)];
  trigger.CommandCount = static_cast<int16_t>(count - 1);
  ListTriggerCommands();
}

// The kind is checked here before AddTrigger or ReplaceTrigger changes anything. Either of them
// leaves the trigger selected, so the AddCommand that follows turns the marked items into Item
// commands on it.
void TTriggerEditor::QuickTrigger(int kind) {
  if (NeedsTriggerItem(kind) && !ValidTriggerItem(*project_)) {
    Message(kNeedTriggerItemMessage);
    return;
  }
  KindBox = kind;
  CommandBox = kItemCommand;
  if (QuickReplace)
    ReplaceTrigger();
  else
    AddTrigger();
  AddCommand();
}

void TTriggerEditor::ToggleQuickReplace() { QuickReplace = !QuickReplace; }

std::string TTriggerEditor::QuickCaption() const {
  return QuickReplace ? "Quick Trigger - Replace" : "Quick Trigger - Add";
}

// Only the count and the last list line go; the record stays in the vector and sectors keep the
// number.
void TTriggerEditor::DeleteLastTrigger() {
  if (project_->TriggerCount <= 0) return;
  --project_->TriggerCount;
  if (!TriggerLines.empty()) TriggerLines.pop_back();
  TriggerLine = -1;
  CommandLines.clear();
  CommandLine = -1;
  if (FullRefresh) FullRefresh();
}

void TTriggerEditor::CopyTriggerSlot() { CopiedTriggerSlot = TriggerLine; }

// The source record is copied by value because target and source may be the same slot, and its
// text is read after the target is overwritten.
void TTriggerEditor::PasteTriggerSlot() {
  const int d = SelectedTrigger();
  if (CopiedTriggerSlot < 0 || !ValidTrigger(*project_, CopiedTriggerSlot + 1) || d == 0) return;
  const tproject_trigger source = project_->Triggers[Slot(CopiedTriggerSlot)];
  tproject_trigger& target = project_->Triggers[Slot(d - 1)];
  target = source;
  target.Text.assign("Copied - " + source.Text.str());
  TriggerLines[Slot(d - 1)] = target.Text.str();
  SelectTrigger();
}

// The trigger editor: the trigger and command lists, the controls of the
// Triggers tab as plain values, and the commands that write the project's
// trigger records and the sectors that carry them.
//
// Free of the toolkit: the window mirrors the lines and controls and answers
// the hooks (parameter windows, messages, redraws).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scene/project.h"

inline constexpr int kTriggerKindCount = 17;
inline constexpr int kCommandKindCount = 14;
inline constexpr const char* kNeedTriggerItemMessage = "Error...you need to select a Trigger item first";

// The kind box's texts, by kind.
const char* TriggerKindText(int kind);
// A command's line: as written when added or replaced, or as listed when the
// list is rebuilt.
std::string CommandText(const ttrigger_command& command, bool listed);
// The four 16-bit parameter words of a command, at offsets 2, 4, 6 and 8 of
// its record: Param1 and Param2 are the low and high halves of Value.
std::array<uint16_t, 4> CommandParams(const ttrigger_command& command);
ttrigger_command MakeCommand(int kind, const std::array<uint16_t, 4>& params);

class TTriggerEditor {
 public:
  // Controls of the tab.
  int KindBox = 0;                                     // ComboBox3
  std::array<bool, 5> FlagButtons{true, true, true, true, true};  // "1".."5"
  bool FreezeButton = false;                           // "X"
  int Timer = 0;                                       // -128..127
  bool OnlyOnce = false;
  int CommandBox = 0;                                  // ComboBox4
  bool QuickReplace = false;                           // "Quick Trigger - Replace"

  std::vector<std::string> TriggerLines;  // ListBox5
  std::vector<std::string> CommandLines;  // ListBox6
  int TriggerLine = -1;
  int CommandLine = -1;
  int CopiedTriggerSlot = -1;
  std::string StatusText;  // status panel 1

  // The room the last pick was in (0: the current room is the working room).
  int LastPickRoom = 0;
  // The values the parameter windows keep between uses.
  int KeptParameter = 0;
  std::array<int, 4> KeptCamera{1, 0, 0, 0};

  // Hooks. Parameter windows return their fields however they were closed.
  std::function<int(const std::string& prompt, int value)> AskParameter;
  std::function<std::array<int, 4>(std::array<int, 4> values)> AskCameraParameters;
  std::function<bool(std::string& text)> AskDescription;  // false: cancelled
  std::function<void(const std::string&)> ShowMessage;
  std::function<std::string(const std::string&)> Translate;
  // Marks the highlighted block's sectors when the block highlight is shown.
  std::function<void()> MarkHighlightedBlock;
  std::function<void(int room)> RoomChanged;
  std::function<void()> ItemsChanged;
  std::function<void()> FullRefresh;

  explicit TTriggerEditor(tcuarto_list& project) : project_(&project) {}

  void OpenProject();
  void SelectTrigger();  // the trigger list's click
  void ListTriggerCommands();

  void AddTrigger();
  void ReplaceTrigger();
  void ApplyTrigger();
  void ClearTrigger();
  void EditDescription();

  void AddCommand();
  void ReplaceCommand();
  void DeleteCommand();

  void QuickTrigger(int kind);
  void ToggleQuickReplace();
  std::string QuickCaption() const;

  void DeleteLastTrigger();
  void CopyTriggerSlot();
  void PasteTriggerSlot();

 private:
  int WorkingRoom() const;
  int SelectedTrigger() const;  // 1-based, 0 none
  uint8_t FlagBits() const;
  void FillRecord(tproject_trigger& trigger) const;
  void TriggerMarkedSectors(int room, int trigger);
  void TriggerItemSector(int trigger);
  void ResetAfterTrigger(int room);
  void ClickBlock();
  void Message(const std::string& text);
  // The commands the command box makes now (Item: one per marked item).
  std::vector<ttrigger_command> NewCommands(bool firstItemOnly);
  void CommandTail();

  tcuarto_list* project_;
};

// Triggers into floor data: each project trigger becomes one floor-data
// trigger entry, stored once, then given to every sector that names it: to
// the sector the game reads at that place (through a wall door to the room
// behind, then down the room-below links).
#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "builder/build_steps.h"
#include "level/build/floordata.h"
#include "level/build/sectors.h"

namespace build_steps {
namespace {

constexpr std::size_t kTriggerWords = 128;  // the 256-byte entry buffer
constexpr uint16_t kNotStored = 0xFFFF;
constexpr int32_t kMaxParameter = 0x3FF;
constexpr int16_t kSwitchCamera = 2;
constexpr int16_t kUnderwaterFlow = 3;
constexpr int16_t kFlybyCamera = 11;

// Trigger type per trigger kind 0..12.
constexpr std::array<uint8_t, 13> kTriggerTypes{0, 9, 1, 6, 2, 3, 4, 5, 8, 7, 10, 11, 12};
// Action word base per command kind 1..13 (kind 0, "Item", has its own
// rule), and whether the parameter is p1 - 1.
struct TAction {
  uint16_t base;
  bool minusOne;
};
constexpr std::array<TAction, 14> kActions{{{0x0000, false},
                                            {0x1800, false},
                                            {0x0400, true},
                                            {0x0800, true},
                                            {0x0C00, false},
                                            {0x1400, false},
                                            {0x1000, false},
                                            {0x2000, false},
                                            {0x2800, true},
                                            {0x2400, false},
                                            {0x1C00, false},
                                            {0x3000, true},
                                            {0x2C00, true},
                                            {0x3400, true}}};

constexpr std::array<const char*, 14> kCommandNames{
    "Item",    "Look_at_Item", "Switch_Camera", "Underwater_Flow", "Alternate_ON", "Alternate_OFF", "Alternate_Flag",
    "Play_Soundtrack", "Secret_Found", "Effects", "End_Level", "FlyBy_Camera", "Body_Bag", "CutScene"};

std::string TriggerName(int32_t t) { return "trigger " + std::to_string(t); }

// The project item with the id; nullptr, noted, when there is none or it
// has no level item (an AI object, or one left out). `who` names it and
// `left` is what is left out then, for the note.
const tproject_item* LevelItem(TBuildContext& c, uint32_t id, const std::string& who, const char* left) {
  const int32_t pos = FindItemById(c.Project, id);
  const std::string names = who + " names item " + std::to_string(id);
  if (pos < 0) {
    c.Report.Note(names + ", and no item of the project has that id: " + left);
    return nullptr;
  }
  const tproject_item& item = c.Project.Items[static_cast<std::size_t>(pos)];
  if (item.LevelIndex == 0) {
    c.Report.Note(names + ", which has no level item: " + left);
    return nullptr;
  }
  return &item;
}

// Appends the action words of one command; false when the command has to be
// left out (noted).
bool CommandWords(TBuildContext& c, const ttrigger_command& cmd, int32_t trigger, std::vector<uint16_t>& words,
                  uint16_t& parity, int16_t timer) {
  const auto note = [&](const std::string& why) {
    c.Report.Note(TriggerName(trigger) + ": " + TriggerCommandName(cmd.Kind) + " left out, " + why);
    return false;
  };
  if (cmd.Kind < 0 || cmd.Kind > 13) return note("no such command");
  const auto value = static_cast<uint32_t>(cmd.Value);
  const int32_t p1 = static_cast<int32_t>(value & 0xFFFF);
  const int32_t p2 = static_cast<int32_t>(value >> 16);
  if (cmd.Kind == 0 || cmd.Kind == 1) {
    const std::string who = TriggerName(trigger) + ": " + kCommandNames[static_cast<std::size_t>(cmd.Kind)];
    const tproject_item* item = LevelItem(c, static_cast<uint32_t>(p1), who, "the command is left out");
    if (item == nullptr) return true;  // writes nothing
    const int32_t first = item->LevelIndex;
    const int32_t amount = cmd.Kind == 0 ? (item->Amount == 0 ? 1 : item->Amount) : 1;
    if (first - 1 + amount - 1 > kMaxParameter) return note("its level item index passes 10 bits");
    for (int32_t j = 0; j < amount; ++j) words.push_back(static_cast<uint16_t>(kActions[cmd.Kind].base | (first - 1 + j)));
    return true;
  }
  int32_t parameter = 0;
  std::string why;
  if (!TriggerActionParameter(c, cmd, parameter, why)) {
    c.Report.Note(TriggerName(trigger) + ": " + why);
    return false;
  }
  const TAction& action = kActions[static_cast<std::size_t>(cmd.Kind)];
  words.push_back(static_cast<uint16_t>(action.base | parameter));
  if (cmd.Kind == kSwitchCamera) {
    const int32_t high = ((cmd.Param3 & 0xFF) != 0 ? 0x01 : 0) + ((cmd.Param2 & 0xFF) != 0 ? 0x10 : 0);
    words.push_back(static_cast<uint16_t>((p2 & 0xFF) | (high << 8)));
  }
  if (cmd.Kind == kFlybyCamera) parity = timer < 0 ? kParityEven : kParityOdd;
  return true;
}

// The whole entry of a trigger; empty when the trigger is not stored.
std::vector<uint16_t> TriggerEntry(TBuildContext& c, tproject_trigger& t, int32_t number) {
  std::vector<uint16_t> words;
  if (t.Kind == 13) return words;
  if (t.Kind < 0 || t.Kind > 16) {
    c.Report.Note(TriggerName(number) + " left out, no such trigger kind " + std::to_string(t.Kind));
    return words;
  }
  if (t.Kind == 14) return {0x8014};
  if (t.Kind == 15) return {0x8015};
  if (t.Kind == 16) return {0x0014, 0x8015};
  std::size_t first = 0;
  if (c.Level.VersionCode >= TR4 && (t.Bits & 0x40) != 0) {
    words.push_back(0x0014);
    first = 1;
  }
  const uint8_t type = kTriggerTypes[static_cast<std::size_t>(t.Kind)];
  words.push_back(static_cast<uint16_t>(kFunctionTrigger | (type << 8)));
  const int32_t setup = (t.Bits & 0x3E) | (t.Once != 0 ? 1 : 0);
  words.push_back(static_cast<uint16_t>((t.Timer & 0xFF) | (setup << 8)));
  if (t.Kind >= 4 && t.Kind <= 6) {
    const tproject_item* item = LevelItem(c, t.Item, TriggerName(number), "the trigger is left out");
    if (item == nullptr) return {};
    words.push_back(static_cast<uint16_t>(item->LevelIndex - 1));
  }
  const std::size_t head = words.size();
  uint16_t parity = kParityNone;
  const int32_t commands = std::clamp<int32_t>(t.CommandCount, 0, kMaxTriggerCommands);
  for (int32_t k = 1; k <= commands; ++k) {
    CommandWords(c, t.Commands[static_cast<std::size_t>(k)], number, words, parity, t.Timer);
  }
  if (words.size() == head) return {};  // no command wrote anything
  if (words.size() > kTriggerWords) {
    c.Report.Note(TriggerName(number) + " left out, its entry passes " + std::to_string(2 * kTriggerWords) +
                  " bytes");
    return {};
  }
  words.back() |= kFloorDataEndBit;
  words[first] |= kFloorDataEndBit;
  t.Parity = parity;
  return words;
}

}  // namespace

bool TriggerActionParameter(TBuildContext& c, const ttrigger_command& cmd, int32_t& parameter, std::string& why) {
  // "Item", "Look_at_Item" and unknown kinds carry no parameter word.
  why.clear();
  if (cmd.Kind < 2 || cmd.Kind > 13) return false;
  const std::string name = TriggerCommandName(cmd.Kind);
  const int32_t p1 = static_cast<int32_t>(static_cast<uint32_t>(cmd.Value) & 0xFFFF);
  const bool camera = cmd.Kind == kSwitchCamera || cmd.Kind == kUnderwaterFlow;
  const char* what = cmd.Kind == kSwitchCamera     ? "camera"
                     : cmd.Kind == kUnderwaterFlow ? "sink"
                     : cmd.Kind == kFlybyCamera    ? "flyby sequence"
                                                   : nullptr;
  if (kActions[static_cast<std::size_t>(cmd.Kind)].minusOne && p1 == 0) {
    const std::string none = cmd.Kind == kFlybyCamera ? "no flyby sequence" : "no camera or sink";
    why = name + " left out, " +
          (what != nullptr ? std::string(what) + " 0 names " + none + ": they count from 1"
                           : std::string("its parameter 0 names nothing: it counts from 1"));
    return false;
  }
  // Cameras and sinks go by the project's numbers: the trigger names the one
  // the user named, wherever the level's list has put it.
  if (camera && !LevelCameraIndex(c, p1, parameter)) {
    why = name + " names " + what + " " + std::to_string(p1) + ", which is not in the level: the command is left out";
    return false;
  }
  if (!camera) parameter = kActions[static_cast<std::size_t>(cmd.Kind)].minusOne ? p1 - 1 : p1;
  if (parameter < 0 || parameter > kMaxParameter) {
    why = name + " left out, its parameter " + std::to_string(p1) + " does not fit 10 bits";
    return false;
  }
  return true;
}

std::string TriggerCommandName(int16_t kind) {
  if (kind < 0 || kind > 13) return "command of kind " + std::to_string(kind);
  return kCommandNames[static_cast<std::size_t>(kind)];
}

int32_t FindItemById(const tcuarto_list& project, uint32_t id) {
  const int32_t count = std::clamp<int32_t>(project.ItemCount, 0, kMaxItems);
  for (int32_t i = 1; i <= count; ++i) {
    if (project.Items[static_cast<std::size_t>(i)].Id == id) return i;
  }
  return -1;
}

void BuildTriggers(TBuildContext& c) {
  Ttrlevel& level = c.Level;
  const int32_t count = std::clamp<int32_t>(c.Project.TriggerCount, 0, static_cast<int32_t>(c.Project.Triggers.size()));
  for (int32_t i = 1; i <= count; ++i) {
    tproject_trigger& t = c.Project.Triggers[static_cast<std::size_t>(i - 1)];
    t.FloorDataStart = kNotStored;
    t.Parity = kParityNone;
    t.FloorDataLength = 0;
    const std::vector<uint16_t> words = TriggerEntry(c, t, i);
    if (words.empty()) {
      t.Parity = kParityNone;
      continue;
    }
    const uint32_t start = level.NumFloorData;
    if (start >= kNotStored) {
      c.Report.Refuse(TriggerName(i) + ": floor data full");
      return;
    }
    level.SetFloorDataLength(start + static_cast<uint32_t>(words.size()));
    std::copy(words.begin(), words.end(), level.FloorData.begin() + start);
    t.FloorDataStart = static_cast<uint16_t>(start);
    t.FloorDataLength = static_cast<uint16_t>(2 * words.size());
  }

  // Where each sector's trigger goes: the sector the game reads at that
  // place. A trigger put on a sector that opens through its wall goes to the
  // room behind; those come after every other, so that a sector's own
  // trigger stays the one the game reads (it reads the first and no other).
  struct TPlacement {
    int32_t room, column, row;  // the project sector that names the trigger
    int32_t toRoom, toColumn, toRow;
    uint16_t number;
  };
  std::vector<TPlacement> placements, throughDoors;
  for (int32_t r = 1; r <= c.Project.RoomCount; ++r) {
    tcuarto* pr = ProjectRoom(c.Project, r);
    if (pr == nullptr) continue;
    for (int32_t x = 1; x <= pr->Width; ++x) {
      for (int32_t z = 1; z <= pr->Depth; ++z) {
        const uint16_t number = pr->Sectors[static_cast<std::size_t>(x)][static_cast<std::size_t>(z)].Trigger;
        if (number == 0 || number > count) continue;
        if (c.Project.Triggers[number - 1u].FloorDataStart == kNotStored) continue;
        TPlacement p{r, x, z, r, x, z, number};
        (SectorTheGameReads(c, p.toRoom, p.toColumn, p.toRow) ? throughDoors : placements).push_back(p);
      }
    }
  }
  const std::size_t own = placements.size();
  placements.insert(placements.end(), throughDoors.begin(), throughDoors.end());

  std::map<std::array<int32_t, 3>, uint16_t> held;  // the first trigger each sector got
  for (std::size_t i = 0; i < placements.size(); ++i) {
    const TPlacement& p = placements[i];
    const tproject_trigger& t = c.Project.Triggers[p.number - 1u];
    troom* gr = LevelRoom(level, p.toRoom);
    troom_sector* sector = gr != nullptr ? SectorAt(*gr, p.toColumn, p.toRow) : nullptr;
    if (sector == nullptr) {
      c.Report.Refuse(Where(p.room, p.column, p.row) + ": " + TriggerName(p.number) +
                      " has no sector of the level to go to");
      return;
    }
    const auto [first, fresh] = held.try_emplace({p.toRoom, p.toColumn, p.toRow}, p.number);
    if (i >= own && !fresh) {
      // Through a door onto a sector that holds a trigger already: a second
      // copy of the same would change nothing, another one would never fire.
      if (first->second != p.number) {
        c.Report.Note(Where(p.room, p.column, p.row) + ": " + TriggerName(p.number) +
                      " left out, the sector opens into " + Where(p.toRoom, p.toColumn, p.toRow) +
                      ", where the game reads " + TriggerName(first->second));
      }
      continue;
    }
    if (sector->FloorDataIndex == 0) {
      sector->FloorDataIndex = t.FloorDataStart;
      continue;
    }
    const std::size_t from = std::min<std::size_t>(t.FloorDataStart, level.FloorData.size());
    const std::size_t to = std::min<std::size_t>(from + t.FloorDataLength / 2u, level.FloorData.size());
    const std::vector<uint16_t> words(level.FloorData.begin() + static_cast<std::ptrdiff_t>(from),
                                      level.FloorData.begin() + static_cast<std::ptrdiff_t>(to));
    const uint8_t result =
        AppendFloorDataWords(level, p.toRoom, p.toColumn, p.toRow, words, static_cast<uint8_t>(t.Parity));
    if (result != kFloorDataAppended) {
      c.Report.Refuse(Where(p.toRoom, p.toColumn, p.toRow) + ": floor data full");
      return;
    }
  }
}

}  // namespace build_steps

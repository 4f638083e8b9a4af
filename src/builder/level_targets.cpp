// What the level as written names: the cameras, sinks, flyby sequences and
// flip groups of the project's triggers and the sounds of its sound sources.
// Judged once the trigger script has run, since the script may add the
// camera a trigger names; the level never names one it lacks.
#include <algorithm>

#include "builder/build_steps.h"
#include "script/targets.h"

namespace build_steps {
namespace {

// Trigger command kinds this check reads; kinds 4 through 6 are handled as one range of flip-group
// commands.
constexpr int16_t kSwitchCamera = 2;
constexpr int16_t kUnderwaterFlow = 3;
constexpr int16_t kAlternateOn = 4;
constexpr int16_t kAlternateFlag = 6;
constexpr int16_t kFlybyCamera = 11;
// A FloorDataStart holding this marks a trigger that was not written into floor data, so none of
// its commands are checked.
constexpr uint16_t kNotStored = 0xFFFF;

// A count of 1 gives "1 camera or sink", a count of 3 gives "3 cameras and sinks".
std::string CamerasHeld(uint32_t count) {
  if (count == 0) return "no camera or sink";
  return std::to_string(count) + (count == 1 ? " camera or sink" : " cameras and sinks");
}

}  // namespace

void CheckTriggerTargets(TBuildContext& c) {
  const Ttrlevel& level = c.Level;
  // Triggers are indexed from 0 (i - 1), while commands and sounds are indexed from 1; the count
  // is capped to the vector's size.
  const int32_t count = std::clamp<int32_t>(c.Project.TriggerCount, 0, static_cast<int32_t>(c.Project.Triggers.size()));
  for (int32_t i = 1; i <= count; ++i) {
    const tproject_trigger& t = c.Project.Triggers[static_cast<std::size_t>(i - 1)];
    if (t.FloorDataStart == kNotStored) continue;
    const int32_t commands = std::clamp<int32_t>(t.CommandCount, 0, kMaxTriggerCommands);
    for (int32_t k = 1; k <= commands; ++k) {
      const ttrigger_command& cmd = t.Commands[static_cast<std::size_t>(k)];
      int32_t parameter = 0;
      std::string why;
      if (!TriggerActionParameter(c, cmd, parameter, why)) continue;  // not written
      const std::string named = "trigger " + std::to_string(i) + ": " + TriggerCommandName(cmd.Kind) + " names ";
      // The low 16 bits of the command's value, the number the user gave; it appears only in
      // messages, while the checks use the translated parameter.
      const int32_t p1 = static_cast<int32_t>(static_cast<uint32_t>(cmd.Value) & 0xFFFF);
      if (cmd.Kind == kSwitchCamera || cmd.Kind == kUnderwaterFlow) {
        // Cameras and sinks share the level's camera list, so the parameter must be below
        // NumCameras: parameter 3 with 3 cameras is refused.
        if (static_cast<uint32_t>(parameter) >= level.NumCameras) {
          c.Report.Refuse(named + (cmd.Kind == kSwitchCamera ? "camera " : "sink ") + std::to_string(p1) +
                          ", and the level holds " + CamerasHeld(level.NumCameras));
        }
      } else if (cmd.Kind == kFlybyCamera) {
        // Before TR4 a level holds no flyby cameras, so every flyby command is refused without
        // looking for its sequence.
        if (level.VersionCode < TR4) {
          c.Report.Refuse(named + "flyby sequence " + std::to_string(p1) + ", and a " +
                          LevelGameName(level.VersionCode) + " level holds no flyby cameras");
        } else if (!LevelHoldsFlybySequence(level, parameter)) {
          c.Report.Refuse(named + "flyby sequence " + std::to_string(p1) + ", and no flyby camera of the level has it");
        }
      } else if (cmd.Kind >= kAlternateOn && cmd.Kind <= kAlternateFlag) {
        // An empty flip group only draws a note, where the camera and flyby cases refuse the
        // build.
        if (!LevelHoldsFlipGroup(level, parameter)) {
          c.Report.Note(named + "flip group " + std::to_string(p1) + ", and no room with an alternate room is in it");
        }
      }
    }
  }
}

void CheckSoundSources(TBuildContext& c) {
  // A source's sound id must be below the level's sound count: a count of 370 accepts ids 0 to
  // 369.
  const uint32_t sounds = LevelSoundCount(c.Level);
  const int32_t count = std::clamp<int32_t>(c.Project.SoundCount, 0, kMaxSounds);
  for (int32_t i = 1; i <= count; ++i) {
    const tproject_sound& s = c.Project.Sounds[static_cast<std::size_t>(i)];
    if (s.Sound < sounds) continue;
    c.Report.Refuse("sound source " + std::to_string(i) + " plays sound " + std::to_string(s.Sound) +
                    ", and the level's sound map holds " + std::to_string(sounds) + " sounds");
  }
}

}  // namespace build_steps

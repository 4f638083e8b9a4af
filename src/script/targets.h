// What the triggers and objects of a level being built name in it: a
// moveable, a static mesh, a sound, an item, a camera or sink, a flyby
// sequence, a flip group. A built level never names one it lacks: the
// script refuses a line that does, and the build holds the project's items,
// sound sources and triggers to the same tests, each judged against the
// level as it will be written (after the whole script).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/level.h"

// The level holds an object of that id, as a moveable or as a sprite
// sequence: the pick-ups of TR1 and TR2 are sprites, and the game draws an
// item of such an object as its sprite. The player's object (0) is taken as
// the build's own default item is: always.
bool LevelHoldsObject(const Ttrlevel& level, uint16_t objectId);
// The level holds a static mesh definition of that id.
bool LevelHoldsStaticMesh(const Ttrlevel& level, uint16_t meshId);
// The sounds a sound source may play: the entries of the level's sound map.
uint32_t LevelSoundCount(const Ttrlevel& level);
// A flyby camera of the level as written has that sequence byte (the
// sequence counted from 0, as a flyby action writes it): none before TR4,
// whose files hold no flyby cameras.
bool LevelHoldsFlybySequence(const Ttrlevel& level, int32_t sequence);
// A room of the level with an alternate room is in that flip group.
bool LevelHoldsFlipGroup(const Ttrlevel& level, int32_t group);

// What a trigger action of the script names, counted from 0 as its word
// carries it, and the line that wrote it.
enum class TScriptTargetKind : uint8_t { Item, Camera, FlipGroup };
struct TScriptTarget {
  TScriptTargetKind Kind = TScriptTargetKind::Item;
  int32_t Index = 0;
  int32_t LineNo = 0;
  std::string Line;
};

// What the trigger blocks of the compile under way appended, in script
// order; cleared when a compile starts.
extern std::vector<TScriptTarget> ScriptTargets;

// Lines a successful compile has to tell beside its result: actions the
// level takes as they are but whose flip group no room of the level has, and
// objects placed on the room's bottom because their sector is a wall.
// Cleared when a compile starts; the build logs them.
extern std::vector<std::string> ScriptNotes;

// Once the whole script has run: 0 when the level holds every item and
// camera the script's trigger actions name (notes added for flip groups no
// room has); otherwise -1, with ScriptLineNo on the first line that names
// one it lacks and ScriptError set.
int32_t JudgeScriptTargets(const Ttrlevel& level);

/*
 * Checks whether a level being built holds what the script names, and judges the targets gathered
 * during the compile once the script has run. Each lookup scans only the lesser of the stored
 * count and the vector's size. JudgeScriptTargets stops at the first missing item or camera, while
 * a flip group that no room has only adds to ScriptNotes.
 */
#include "script/targets.h"

#include <algorithm>

#include "level/codec_io.h"
#include "script/state.h"

std::vector<TScriptTarget> ScriptTargets;
std::vector<std::string> ScriptNotes;

bool LevelHoldsObject(const Ttrlevel& level, uint16_t objectId) {
  if (objectId == 0) return true;
  const std::size_t moveables = std::min<std::size_t>(level.NumMoveables, level.Moveables.size());
  if (std::any_of(level.Moveables.begin(), level.Moveables.begin() + static_cast<std::ptrdiff_t>(moveables),
                  [&](const tmoveable& m) { return m.ObjectId == objectId; })) {
    return true;
  }
  const std::size_t sprites = std::min<std::size_t>(level.NumSpriteSequences, level.SpriteSequences.size());
  return std::any_of(level.SpriteSequences.begin(),
                     level.SpriteSequences.begin() + static_cast<std::ptrdiff_t>(sprites),
                     [&](const tsprite_sequence& q) { return q.ObjectId == objectId; });
}

bool LevelHoldsStaticMesh(const Ttrlevel& level, uint16_t meshId) {
  const std::size_t count = std::min<std::size_t>(level.NumStaticMeshes, level.StaticMeshes.size());
  return std::any_of(level.StaticMeshes.begin(), level.StaticMeshes.begin() + static_cast<std::ptrdiff_t>(count),
                     [&](const tstatic_mesh& s) { return s.Id == meshId; });
}

uint32_t LevelSoundCount(const Ttrlevel& level) {
  // The sound map's size depends only on the version, and each entry is a 2-byte word.
  return static_cast<uint32_t>(SoundMapBytes(level.VersionCode) / 2);
}

bool LevelHoldsFlybySequence(const Ttrlevel& level, int32_t sequence) {
  // Flyby cameras are written from TR4 on.
  if (level.VersionCode < TR4) return false;
  const std::size_t count = std::min<std::size_t>(level.NumFlybyCameras, level.FlybyCameras.size());
  return std::any_of(level.FlybyCameras.begin(), level.FlybyCameras.begin() + static_cast<std::ptrdiff_t>(count),
                     [&](const tflyby_camera& f) { return f.Sequence == sequence; });
}

bool LevelHoldsFlipGroup(const Ttrlevel& level, int32_t group) {
  const std::size_t count = std::min<std::size_t>(level.NumRooms, level.Rooms.size());
  return std::any_of(level.Rooms.begin(), level.Rooms.begin() + static_cast<std::ptrdiff_t>(count),
                     [&](const troom& r) { return r.AlternateRoom >= 0 && r.AlternateGroup == group; });
}

int32_t JudgeScriptTargets(const Ttrlevel& level) {
  for (const TScriptTarget& t : ScriptTargets) {
    switch (t.Kind) {
      case TScriptTargetKind::Item:
        // Indexes count from 0, so with 5 items an index of 5 fails. A negative index becomes a
        // large unsigned value and fails too.
        if (static_cast<uint32_t>(t.Index) < level.NumItems) break;
        // Setting ScriptLineNo points the driver's report at the line that named the target, not
        // at the script's last line.
        ScriptLineNo = t.LineNo;
        return ScriptFail(kMsgNoItem, t.Line);
      case TScriptTargetKind::Camera:
        if (static_cast<uint32_t>(t.Index) < level.NumCameras) break;
        ScriptLineNo = t.LineNo;
        return ScriptFail(kMsgNoCamera, t.Line);
      case TScriptTargetKind::FlipGroup:
        if (LevelHoldsFlipGroup(level, t.Index)) break;
        ScriptNotes.push_back("script line " + std::to_string(t.LineNo) + ", " + t.Line + ": no room with an " +
                              "alternate room is in flip group " + std::to_string(t.Index));
        // Notes from earlier flip-group targets stay even when a later target fails.
        break;
    }
  }
  return 0;
}

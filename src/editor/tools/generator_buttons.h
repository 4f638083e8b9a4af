// The generator buttons of the top strip: "FRandom" and "CRandom" with their
// shared popup menu, and the arch button with its own. They run the
// generators on the project's current room with the checks, messages and
// undo snapshot around them.
#pragma once

#include <functional>
#include <string>

#include "editor/tools/generators.h"

enum class TSurfaceChoice { Random1, Random2, Terrain };
enum class TArchChoice { Arch1, Arch2, Vault };

// The popup menus' check marks, as the window starts with them.
struct TGeneratorChoices {
  TSurfaceChoice Surface = TSurfaceChoice::Random1;
  bool IncludeTriangles = true;
  TArchChoice Arch = TArchChoice::Arch1;
};

// The menu item's caption, which the arch button takes when it is chosen.
const char* ArchItemCaption(TArchChoice choice);

inline constexpr const char* kTerrainNeedsBlockMessage = "You need to select a block sector for use the Terrain feature";
inline constexpr const char* kRandomGeometryStatus = "RANDOM GEOMETRY WORKS IN SELECT MODE ONLY!";

struct TGeneratorContext {
  tcuarto_list* Project = nullptr;
  bool GeometryMode = false;    // EditorMode is Geometry
  bool HighlightShown = false;  // the 3D block highlight
  TSectorBlock Block;           // the selected block
  int FloorStrength = 0;        // "Floor wall break selector"
  int CeilingStrength = 0;      // "Ceiling wall break selector"
  // The random source; the window reseeds it from the clock for every run.
  TRandomSource Random;
  // Before a room changes: the undo snapshot, the room as the last pick.
  std::function<void(int room)> BeforeChange;
  // After: the room redrawn.
  std::function<void(int room)> AfterChange;
  std::function<void(const std::string&)> ShowMessage;  // translated by the window
  std::function<void(const std::string&)> SetStatus;    // status panel 0, as it is
};

// "FRandom" (floor) or "CRandom" (ceiling).
void RunSurfaceButton(const TGeneratorContext& context, const TGeneratorChoices& choices, TSurface surface);
// The arch button.
void RunArchButton(const TGeneratorContext& context, const TGeneratorChoices& choices);

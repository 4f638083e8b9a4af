/*
 * Wires the top strip's floor, ceiling and arch buttons to the generators. Each button finds the
 * project's current room, applies its own checks and messages, and then runs the generator inside
 * Change. Change calls the undo hook before the room changes and the redraw hook after it.
 */
#include "editor/tools/generator_buttons.h"

namespace {

// The current room, or null when the project has none to work on.
tcuarto* CurrentRoom(const TGeneratorContext& context) {
  // With no project or no rooms, the buttons do nothing.
  if (context.Project == nullptr || context.Project->RoomCount == 0) return nullptr;
  return RoomOf(*context.Project, context.Project->CurrentRoom);
}

void Say(const std::function<void(const std::string&)>& hook, const char* text) {
  if (hook) hook(text);
}

// Runs the change between the snapshot and the redraw.
template <class F>
void Change(const TGeneratorContext& context, F&& change) {
  // Precondition: the caller has already found a current room through CurrentRoom, because the
  // room is looked up again here and used directly.
  const int room = context.Project->CurrentRoom;
  if (context.BeforeChange) context.BeforeChange(room);
  change(*RoomOf(*context.Project, room));
  if (context.AfterChange) context.AfterChange(room);
}

}  // namespace

const char* ArchItemCaption(TArchChoice choice) {
  switch (choice) {
    case TArchChoice::Arch1:
      return "Arch #&1";
    case TArchChoice::Arch2:
      return "Arch #&2";
    case TArchChoice::Vault:
      return "&Vault";
  }
  // Reached only for a value outside the three choices.
  return "";
}

void RunSurfaceButton(const TGeneratorContext& context, const TGeneratorChoices& choices, TSurface surface) {
  if (CurrentRoom(context) == nullptr) return;
  // The floor uses the floor strength and the ceiling the ceiling strength; Terrain ignores both.
  const int strength = surface == TSurface::Floor ? context.FloorStrength : context.CeilingStrength;
  if (choices.Surface == TSurfaceChoice::Terrain) {
    // Terrain works on the selected block, so it needs the highlight to be shown.
    if (!context.HighlightShown) {
      Say(context.ShowMessage, kTerrainNeedsBlockMessage);
      return;
    }
    Change(context, [&](tcuarto& room) { TerrainSurface(room, surface, context.Block, choices.IncludeTriangles); });
    return;
  }
  // The random modes refuse Geometry mode with a status line rather than a message.
  if (context.GeometryMode) {
    Say(context.SetStatus, kRandomGeometryStatus);
    return;
  }
  if (!context.Random) return;
  const TRandomKind kind = choices.Surface == TSurfaceChoice::Random1 ? TRandomKind::Random1 : TRandomKind::Random2;
  Change(context, [&](tcuarto& room) {
    RandomSurface(room, surface, kind, strength, choices.IncludeTriangles, context.Random);
  });
}

void RunArchButton(const TGeneratorContext& context, const TGeneratorChoices& choices) {
  const tcuarto* current = CurrentRoom(context);
  if (current == nullptr) return;
  // A non-square room only brings up the message; the vault is still built.
  if (choices.Arch == TArchChoice::Vault && current->Depth != current->Width)
    Say(context.ShowMessage, kVaultNotSquareMessage);
  Change(context, [&](tcuarto& room) {
    switch (choices.Arch) {
      case TArchChoice::Arch1:
        MakeArch(room, TArchAxis::X, context.FloorStrength, context.CeilingStrength);
        break;
      case TArchChoice::Arch2:
        MakeArch(room, TArchAxis::Z, context.FloorStrength, context.CeilingStrength);
        break;
      case TArchChoice::Vault:
        BuildVault(room, context.FloorStrength, context.CeilingStrength);
        break;
    }
  });
}

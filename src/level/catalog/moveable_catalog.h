// The moveable catalogue: a name, a body, a written id, an AI flag and six
// placement adjustments for each of the 600 moveable object ids, read from
// "trcatalog.xml" for the game of the base level.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class Ttrlevel;
class TXmlParser;

inline constexpr int32_t kMoveableCatalogSize = 600;

struct tmovable_record {
  std::string Name;           // "Moveable Id#<n>" when the file gives none
  int32_t ID2 = 0;            // object id the build writes instead; -1 none
  int32_t USE_BODY_FROM = 0;  // entry whose moveable is drawn; -1 none
  float Y_ADJUST = 0.0f;
  float X_ADJUST = 0.0f;
  float Z_ADJUST = 0.0f;
  float RX_ADJUST = 0.0f;
  float RY_ADJUST = 0.0f;
  float RZ_ADJUST = 0.0f;
  uint16_t AI = 0;             // non-zero: built as an AI object
  uint16_t LevelMoveable = 0;  // the base level's moveable with this id; 1 by default
};

using TMoveableCatalog = std::array<tmovable_record, kMoveableCatalogSize>;

// The program's catalogue (all zero at start; filled when a base level is
// opened).
extern TMoveableCatalog MoveableCatalog;

// "TR1" for version codes 1 and 2, "TR2" for 3 and 4, "TR3" for 5, "TR4" for
// 6, "TRC" for 7; empty for any other code.
std::string_view CatalogGameName(int32_t versionCode);

// The defaults of every entry: name "Moveable Id#<n>", ID2 and USE_BODY_FROM
// -1, Y_ADJUST 0, LevelMoveable 1. The other adjustments and AI stay.
void PresetMoveableCatalog(TMoveableCatalog& table);

struct TCatalogReadResult {
  bool FileFound = false;  // false: the table was not touched
  bool Complete = false;   // the scan reached its end without an error
  std::string Error;       // why the read stopped early
};

// Reads "trcatalog.xml" (or any file of its format) for the game of the
// version code. A missing file changes nothing. A value that is not a
// number ends the read; the entries read before it stay.
TCatalogReadResult LoadMoveableCatalog(TMoveableCatalog& table, const std::string& fileName,
                                       int32_t versionCode);
// The same on a document held in memory (always "found").
TCatalogReadResult LoadMoveableCatalogFromText(TMoveableCatalog& table, std::string_view xml,
                                               int32_t versionCode);

// The entry of an object id, or nullptr when the id lies outside 0..599.
tmovable_record* CatalogEntry(TMoveableCatalog& table, int64_t objectId);
const tmovable_record* CatalogEntry(const TMoveableCatalog& table, int64_t objectId);
// The entry whose moveable draws the object id: its USE_BODY_FROM entry when
// it names one inside the table, else its own; nullptr outside 0..599.
const tmovable_record* CatalogBodyEntry(const TMoveableCatalog& table, int64_t objectId);

// Writes each base-level moveable's index into the entry of its object id;
// moveables whose object id lies outside the catalogue are left out.
void SetCatalogLevelMoveables(TMoveableCatalog& table, const Ttrlevel& level);

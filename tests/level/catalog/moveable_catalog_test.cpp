/*
 * Reads the catalogue of moveables from XML into a fixed table and ties it to loaded levels. A
 * load first presets every entry and then fills entries from the one game element whose first
 * attribute matches the version code's game name. A bad number or malformed XML stops the read
 * part way. SetCatalogLevelMoveables then stores, for each object id the level uses, its position
 * in the level's moveable list. The tests run on both made documents and the shipped catalogue,
 * checking entries against real level files and the games' object-name tables.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <memory>

#include "level/catalog/moveable_catalog.h"
#include "level/level.h"
#include "support/levels_dir.h"

namespace {

// GLOAMIX_SOURCE_DIR comes from the build and points at the source tree holding the shipped
// catalogue.
const std::string kResources = std::string(GLOAMIX_SOURCE_DIR) + "/resources/trcatalog.xml";

// The name a preset gives every entry, e.g. "Moveable Id#599".
std::string DefaultName(int id) { return "Moveable Id#" + std::to_string(id); }

// A table whose every field differs from what a read writes.
std::unique_ptr<TMoveableCatalog> DirtyTable() {
  // Every field gets a value no preset or read writes (name "old", 77, 9.5, AI 3, LevelMoveable
  // 42). A test can then tell which fields a call touched.
  auto table = std::make_unique<TMoveableCatalog>();
  for (tmovable_record& e : *table) {
    e.Name = "old";
    e.ID2 = e.USE_BODY_FROM = 77;
    e.X_ADJUST = e.Y_ADJUST = e.Z_ADJUST = e.RX_ADJUST = e.RY_ADJUST = e.RZ_ADJUST = 9.5f;
    e.AI = 3;
    e.LevelMoveable = 42;
  }
  return table;
}

// Wraps game elements in the catalog root element, with an XML declaration.
std::string Doc(const std::string& games) { return "<?xml version=\"1.0\"?><catalog>" + games + "</catalog>"; }

// Codes 1-2 map to TR1, 3-4 to TR2, 5 to TR3, 6 to TR4 and 7 to TRC. Codes 0, 8 and -1 have no
// game name.
TEST(MoveableCatalog, GameNamesByVersionCode) {
  const char* names[] = {"", "TR1", "TR1", "TR2", "TR2", "TR3", "TR4", "TRC", ""};
  for (int code = 0; code <= 8; ++code) EXPECT_EQ(CatalogGameName(code), names[code]) << code;
  EXPECT_EQ(CatalogGameName(-1), "");
}

// The preset resets Name, ID2, USE_BODY_FROM, Y_ADJUST and LevelMoveable. X_ADJUST, RZ_ADJUST and
// AI keep their old values.
TEST(MoveableCatalog, PresetKeepsTheOtherAdjustments) {
  auto table = DirtyTable();
  PresetMoveableCatalog(*table);
  const tmovable_record& e = (*table)[599];
  EXPECT_EQ(e.Name, "Moveable Id#599");
  EXPECT_EQ(e.ID2, -1);
  EXPECT_EQ(e.USE_BODY_FROM, -1);
  EXPECT_EQ(e.Y_ADJUST, 0.0f);
  EXPECT_EQ(e.LevelMoveable, 1);
  EXPECT_EQ(e.X_ADJUST, 9.5f);
  EXPECT_EQ(e.RZ_ADJUST, 9.5f);
  EXPECT_EQ(e.AI, 3);
}

// A missing file is reported with FileFound false, and not even the preset is applied: the "old"
// name and 42 stay.
TEST(MoveableCatalog, MissingFileChangesNothing) {
  auto table = DirtyTable();
  const TCatalogReadResult r = LoadMoveableCatalog(*table, "/nonexistent/trcatalog.xml", 6);
  EXPECT_FALSE(r.FileFound);
  EXPECT_EQ((*table)[0].Name, "old");
  EXPECT_EQ((*table)[0].LevelMoveable, 42);
}

TEST(MoveableCatalog, ReadsTheShippedCatalogueForEveryGame) {
  ASSERT_TRUE(std::filesystem::exists(kResources)) << kResources;
  struct Case {
    int code;
    int id;
    const char* name;
  } cases[] = {
      {1, 0, "Lara"},  {1, 7, "Wolf"},  {2, 18, "T-Rex"}, {1, 6, "Doppelganger"},
      {3, 0, "Lara"},  {4, 0, "Lara"},  {5, 0, "Lara"},   {6, 0, "Lara"},
      {6, 246, "Crowbar"},    {7, 240, "Crowbar"}, {6, 25, "Lara water mesh"}, {6, 91, "Dog"},
      {7, 85, "Dog"},         {7, 378, "AIGuard"},
  };
  for (const Case& c : cases) {
    auto table = DirtyTable();
    const TCatalogReadResult r = LoadMoveableCatalog(*table, kResources, c.code);
    ASSERT_TRUE(r.FileFound && r.Complete) << r.Error;
    EXPECT_EQ((*table)[static_cast<size_t>(c.id)].Name, c.name) << c.code << " " << c.id;
    // Every entry carries the preset's LevelMoveable, ID2 and USE_BODY_FROM, so the table is
    // preset before the file's entries are read.
    for (const tmovable_record& e : *table) {
      ASSERT_EQ(e.LevelMoveable, 1);
      ASSERT_EQ(e.ID2, -1);
      ASSERT_EQ(e.USE_BODY_FROM, -1);
    }
    // Entries the file names get neutral adjustments; others keep theirs.
    EXPECT_EQ((*table)[0].X_ADJUST, 0.0f);
    EXPECT_EQ((*table)[0].AI, 0);
    EXPECT_EQ((*table)[599].Name, DefaultName(599));
    EXPECT_EQ((*table)[599].X_ADJUST, 9.5f);
  }
  // Each game has its own names: TR2's id 7 is not TR1's wolf.
  auto tr1 = DirtyTable(), tr2 = DirtyTable();
  LoadMoveableCatalog(*tr1, kResources, 1);
  LoadMoveableCatalog(*tr2, kResources, 3);
  EXPECT_NE((*tr1)[7].Name, (*tr2)[7].Name);
  // No game of that name: every entry at its preset.
  auto none = DirtyTable();
  EXPECT_TRUE(LoadMoveableCatalog(*none, kResources, 9).Complete);
  EXPECT_EQ((*none)[0].Name, DefaultName(0));
}

TEST(MoveableCatalog, TheShippedCatalogueMarksTheAIObjectsOfTr4AndTrc) {
  // The games keep AI objects in their own list from TR4 on: guard to start
  // position, 398..406 in TR4 and 378..386 in TRC. Earlier games place them
  // as ordinary items.
  for (int code = 1; code <= 7; ++code) {
    auto table = std::make_unique<TMoveableCatalog>();
    ASSERT_TRUE(LoadMoveableCatalog(*table, kResources, code).Complete);
    int first = -1, last = -1;
    if (code == 6) first = 398, last = 406;
    if (code == 7) first = 378, last = 386;
    for (int id = 300; id < 450; ++id) {
      // For codes 1..5, first stays -1, so no id from 300 to 449 is expected to be AI.
      const bool ai = id >= first && id <= last && first >= 0;
      EXPECT_EQ((*table)[static_cast<size_t>(id)].AI != 0, ai) << "code " << code << " id " << id;
    }
  }
}

TEST(MoveableCatalog, EntryRules) {
  // This document tests several rules. Attribute names match in any case. Any tag inside moveables
  // is an entry. Unknown attributes are ignored. Ids 600, -1 or a missing id are skipped without
  // making the read incomplete.
  const std::string doc = Doc(
      "<game name=\"TR4\"><moveables>"
      "<m ID=\"5\" NAME=\"none\" X_ADJUST=\"1\"/>"
      "<m ID=\"6\" Y_ADJUST=\"2.5\"/>"
      "<m id=\"7\" name=\"Lower case\" use_body_from=\"3\" Id2=\"434\" ai=\"1\"/>"
      "<item ID=\"8\" NAME=\"Any tag\" X_ADJUST=\"-1.25\" Y_ADJUST=\".5\" Z_ADJUST=\"3e2\""
      " RX_ADJUST=\"1\" RY_ADJUST=\"2\" RZ_ADJUST=\"3\" AI=\"2\" OTHER=\"zz\"/>"
      "<m ID=\"9\" X_ADJUST=\"4\"/>"
      "<m ID=\"600\" NAME=\"Too far\"/><m ID=\"-1\" NAME=\"Negative\"/><m NAME=\"No id\"/>"
      "<m ID=\"10\" USE_BODY_FROM=\"-1\" ID2=\"-1\" NAME=\"Ten\"/>"
      "</moveables></game>");
  auto table = DirtyTable();
  const TCatalogReadResult r = LoadMoveableCatalogFromText(*table, doc, 6);
  ASSERT_TRUE(r.Complete) << r.Error;
  const auto& t = *table;
  // NAME "none" leaves the preset name.
  EXPECT_EQ(t[5].Name, DefaultName(5));
  EXPECT_EQ(t[5].X_ADJUST, 1.0f);
  // A named entry resets the adjustments it does not give to 0.
  EXPECT_EQ(t[5].Z_ADJUST, 0.0f);
  EXPECT_EQ(t[6].Name, DefaultName(6));
  EXPECT_EQ(t[6].Y_ADJUST, 2.5f);
  EXPECT_EQ(t[7].Name, "Lower case");
  EXPECT_EQ(t[7].USE_BODY_FROM, 3);
  EXPECT_EQ(t[7].ID2, 434);
  EXPECT_EQ(t[7].AI, 1);
  EXPECT_EQ(t[8].Name, "Any tag");
  EXPECT_EQ(t[8].X_ADJUST, -1.25f);
  EXPECT_EQ(t[8].Y_ADJUST, 0.5f);
  // "3e2" reads as 300 and ".5" as 0.5.
  EXPECT_EQ(t[8].Z_ADJUST, 300.0f);
  EXPECT_EQ(t[8].RX_ADJUST, 1.0f);
  EXPECT_EQ(t[8].RY_ADJUST, 2.0f);
  EXPECT_EQ(t[8].RZ_ADJUST, 3.0f);
  EXPECT_EQ(t[8].AI, 2);
  // Only X_ADJUST given: the other five and AI become 0.
  EXPECT_EQ(t[9].X_ADJUST, 4.0f);
  EXPECT_EQ(t[9].Y_ADJUST, 0.0f);
  EXPECT_EQ(t[9].RX_ADJUST, 0.0f);
  EXPECT_EQ(t[9].AI, 0);
  EXPECT_EQ(t[10].Name, "Ten");
  // An explicit -1 is accepted for USE_BODY_FROM.
  EXPECT_EQ(t[10].USE_BODY_FROM, -1);
  // Untouched entries keep their other adjustments.
  EXPECT_EQ(t[11].X_ADJUST, 9.5f);
  EXPECT_EQ(t[11].AI, 3);
  EXPECT_EQ(t[599].Name, DefaultName(599));
}

TEST(MoveableCatalog, WhichGameAndWhichMoveablesAreRead) {
  // Builds a moveables element holding one entry with id 1 and the given name.
  const auto entry = [](const std::string& name) {
    return "<moveables><m ID=\"1\" NAME=\"" + name + "\"/></moveables>";
  };
  struct Case {
    const char* what;
    std::string doc;
    int code;
    std::string expected;
  } cases[] = {
      {"other game only", Doc("<game name=\"TR3\">" + entry("Three") + "</game>"), 6, DefaultName(1)},
      {"second game matches", Doc("<game name=\"TR2\">" + entry("Two") + "</game><game name=\"TR4\">" +
                                  entry("Four") + "</game>"), 6, "Four"},
      {"first attribute decides, whatever its name",
       Doc("<game version=\"TR4\" name=\"TR3\">" + entry("Four") + "</game>"), 6, "Four"},
      {"later attribute does not count", Doc("<game a=\"TR3\" name=\"TR4\">" + entry("X") + "</game>"), 6,
       DefaultName(1)},
      {"game names compare case-sensitively", Doc("<game name=\"tr4\">" + entry("X") + "</game>"), 6,
       DefaultName(1)},
      {"element names compare case-sensitively", Doc("<Game name=\"TR4\">" + entry("X") + "</Game>"), 6,
       DefaultName(1)},
      {"game must be a child of the root",
       Doc("<group><game name=\"TR4\">" + entry("X") + "</game></group>"), 6, DefaultName(1)},
      {"moveables must be a child of the game",
       Doc("<game name=\"TR4\"><list>" + entry("X") + "</list></game>"), 6, DefaultName(1)},
      {"only the first moveables element is read",
       Doc("<game name=\"TR4\"><moveables/><moveables><m ID=\"1\" NAME=\"First\"/></moveables>" +
           entry("Second") + "</game>"), 6, "First"},
      {"empty tags outside moveables are no entries",
       Doc("<game name=\"TR4\"><m ID=\"1\" NAME=\"Outside\"/></game>"), 6, DefaultName(1)},
      {"nested empty tags inside moveables count",
       Doc("<game name=\"TR4\"><moveables><group><m ID=\"1\" NAME=\"Nested\"/></group></moveables></game>"),
       6, "Nested"},
      {"TR1 serves code 2", Doc("<game name=\"TR1\">" + entry("Ub") + "</game>"), 2, "Ub"},
      {"TRC", Doc("<game name=\"TRC\">" + entry("Chronicles") + "</game>"), 7, "Chronicles"},
  };
  // A fresh table per case. Whatever the document, entry 1 ends with LevelMoveable 1, so the
  // preset runs even when no game or entry matches.
  for (const Case& c : cases) {
    TMoveableCatalog table{};
    LoadMoveableCatalogFromText(table, c.doc, c.code);
    EXPECT_EQ(table[1].Name, c.expected) << c.what;
    EXPECT_EQ(table[1].LevelMoveable, 1) << c.what;
  }
}

TEST(MoveableCatalog, ABadNumberEndsTheReadKeepingWhatCameBefore) {
  struct Case {
    const char* value;
    const char* attribute;
  } cases[] = {{"abc", "ID"}, {"1.5", "AI"}, {"", "ID2"}, {"x1", "X_ADJUST"},
               {"1,5", "RY_ADJUST"}, {"99999999999", "USE_BODY_FROM"}, {"nan", "Z_ADJUST"}};
  for (const Case& c : cases) {
    // The broken entry carries ID 2, unless the bad attribute is ID itself.
    const std::string doc = Doc("<game name=\"TR2\"><moveables><m ID=\"1\" NAME=\"Before\"/>"
                                "<m NAME=\"Broken\" " + std::string(c.attribute) + "=\"" + c.value + "\"" +
                                (std::string(c.attribute) == "ID" ? "" : " ID=\"2\"") +
                                "/><m ID=\"3\" NAME=\"After\"/></moveables></game>");
    TMoveableCatalog table{};
    const TCatalogReadResult r = LoadMoveableCatalogFromText(table, doc, 3);
    // The read stops at the broken entry. The error quotes the bad value, entry 1 is kept, and
    // neither entry 2 nor entry 3 after it is applied.
    EXPECT_FALSE(r.Complete) << c.attribute;
    EXPECT_NE(r.Error.find(std::string("'") + c.value + "'"), std::string::npos) << r.Error;
    EXPECT_EQ(table[1].Name, "Before");
    EXPECT_EQ(table[2].Name, DefaultName(2)) << c.attribute;
    EXPECT_EQ(table[3].Name, DefaultName(3)) << c.attribute;
  }
}

TEST(MoveableCatalog, NumbersAsTheRunTimeLibraryReadsThem) {
  // A leading space, "$10" read as hex 16, a leading '+', spaces around a float and "0x2" as hex
  // are all accepted.
  const std::string doc = Doc("<game name=\"TR2\"><moveables>"
                              "<m ID=\" 1\" AI=\"$10\" ID2=\"+12\" X_ADJUST=\" 2.5 \"/>"
                              "<m ID=\"0x2\" USE_BODY_FROM=\"-3\"/></moveables></game>");
  TMoveableCatalog table{};
  ASSERT_TRUE(LoadMoveableCatalogFromText(table, doc, 3).Complete);
  EXPECT_EQ(table[1].AI, 16);
  EXPECT_EQ(table[1].ID2, 12);
  EXPECT_EQ(table[1].X_ADJUST, 2.5f);
  EXPECT_EQ(table[2].USE_BODY_FROM, -3);
}

TEST(MoveableCatalog, MalformedDocumentIsReported) {
  TMoveableCatalog table{};
  const TCatalogReadResult r = LoadMoveableCatalogFromText(
      table, "<c><game name=\"TR3\"><moveables><m ID=\"4\" NAME=\"Kept\"/><m ID=\"5\" </c>", 5);
  EXPECT_TRUE(r.FileFound);
  EXPECT_FALSE(r.Complete);
  EXPECT_FALSE(r.Error.empty());
  EXPECT_EQ(table[5].Name, DefaultName(5));
  EXPECT_EQ(table[5].LevelMoveable, 1);
}

TEST(MoveableCatalog, IdsOutsideTheTableNeverIndexIt) {
  TMoveableCatalog table{};
  PresetMoveableCatalog(table);
  // Ids at or past 600, negative ids and very large ids give nullptr from both lookups; 599 is the
  // last valid id.
  for (int64_t id : {int64_t{600}, int64_t{601}, int64_t{-1}, int64_t{65535}, int64_t{1} << 40}) {
    EXPECT_EQ(CatalogEntry(table, id), nullptr) << id;
    EXPECT_EQ(CatalogBodyEntry(table, id), nullptr) << id;
  }
  EXPECT_EQ(CatalogEntry(table, 599), &table[599]);
  // A body id outside the table falls back to the entry itself.
  table[10].USE_BODY_FROM = 700;  // a body outside the table: the entry draws itself
  EXPECT_EQ(CatalogBodyEntry(table, 10), &table[10]);
  table[11].USE_BODY_FROM = 12;
  EXPECT_EQ(CatalogBodyEntry(table, 11), &table[12]);
  // Entry 13 keeps the preset body of -1 and so resolves to itself.
  EXPECT_EQ(CatalogBodyEntry(table, 13), &table[13]);
}

TEST(MoveableCatalog, LevelMoveablesSkipObjectIdsPastTheTable) {
  TMoveableCatalog table{};
  PresetMoveableCatalog(table);
  Ttrlevel level;
  // Four moveables with object ids 5, 600, 70000 and 599. LevelMoveable becomes the list position,
  // so 599 gets 3. Ids 600 and 70000 are skipped, and untouched entries keep the preset 1.
  level.SetMoveableCount(4);
  const uint32_t ids[] = {5, 600, 70000, 599};
  for (size_t i = 0; i < 4; ++i) level.Moveables[i].ObjectId = ids[i];
  SetCatalogLevelMoveables(table, level);
  EXPECT_EQ(table[5].LevelMoveable, 0);
  EXPECT_EQ(table[599].LevelMoveable, 3);
  EXPECT_EQ(table[6].LevelMoveable, 1);
}

// Folder of the real level files (GLOAMIX_LEVELS overrides the built-in one).
std::string LevelsFolder() { return RealLevelsDir(); }

TEST(MoveableCatalog, RealLevelsFindTheirMoveablesInTheShippedCatalogue) {
  const struct {
    const char* file;
    int32_t code;
  } levels[] = {{"tr1-test.phd", 1}, {"tr1-full.phd", 1}, {"tr2-test.tr2", 3},
                {"tr3-test.tr2", 5}, {"tr4-test.tr4", 6}, {"trc-lake.trc", 7}};
  for (const auto& l : levels) {
    const std::string path = LevelsFolder() + "/" + l.file;
    Ttrlevel level;
    ASSERT_EQ(level.LoadFromFile(path), kLevelReadOk) << path;
    ASSERT_EQ(level.VersionCode, l.code) << path;
    auto table = DirtyTable();
    ASSERT_TRUE(LoadMoveableCatalog(*table, kResources, level.VersionCode).Complete);
    SetCatalogLevelMoveables(*table, level);
    ASSERT_FALSE(level.Moveables.empty());
    for (size_t i = 0; i < level.Moveables.size(); ++i) {
      const uint32_t id = level.Moveables[i].ObjectId;
      ASSERT_LT(id, 600u) << path;
      // Each moveable's entry records its own position in the level's list, so an id that appears
      // twice would fail this check.
      EXPECT_EQ((*table)[id].LevelMoveable, i) << path << " moveable " << i;
    }
    EXPECT_EQ(level.Moveables[0].ObjectId, 0u) << path;
    EXPECT_EQ((*table)[0].Name, "Lara") << path;
  }
}

// The object-type tables of the games (id, name, categories; a header line),
// beside the real level files.
std::map<uint32_t, std::string> GameNameTable(const std::string& file) {
  std::map<uint32_t, std::string> names;
  // The tables sit in a reference folder two levels above the level files.
  std::ifstream in(LevelsFolder() + "/../../reference/entity-names/" + file);
  EXPECT_TRUE(in.good()) << file;
  std::string line;
  // Skips the header line.
  std::getline(in, line);
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    // Lines without a tab are skipped. The id is the text before the first tab and the name runs
    // to the second tab. Without a second tab, end is npos and substr takes the rest of the line.
    if (tab == std::string::npos) continue;
    const std::size_t end = line.find('\t', tab + 1);
    names[static_cast<uint32_t>(std::stoul(line.substr(0, tab)))] = line.substr(tab + 1, end - tab - 1);
  }
  EXPECT_FALSE(names.empty()) << file;
  return names;
}

// Every moveable of the TR4 and TRC levels shows the name the game's table
// gives its object id; only ids the table lacks keep the default name.
TEST(MoveableCatalog, RealTr4AndTrcMoveablesAreNamedAsTheGamesTableNamesThem) {
  const struct {
    const char* file;
    const char* table;
  } levels[] = {{"tr4-test.tr4", "tr4.tsv"}, {"trc-test.trc", "tr5.tsv"}, {"trc-lake.trc", "tr5.tsv"}};
  for (const auto& l : levels) {
    const std::map<uint32_t, std::string> names = GameNameTable(l.table);
    Ttrlevel level;
    ASSERT_EQ(level.LoadFromFile(LevelsFolder() + "/" + l.file), kLevelReadOk) << l.file;
    auto table = DirtyTable();
    ASSERT_TRUE(LoadMoveableCatalog(*table, kResources, level.VersionCode).Complete);
    std::size_t named = 0;
    for (const tmoveable& m : level.Moveables) {
      ASSERT_LT(m.ObjectId, 600u) << l.file;
      const std::string& shown = (*table)[m.ObjectId].Name;
      const auto it = names.find(m.ObjectId);
      // Ids the game's table lacks are counted only when the catalogue gives them a name of its
      // own. Ids it has must match its name exactly.
      if (it == names.end()) {
        if (shown == DefaultName(static_cast<int>(m.ObjectId))) continue;
      } else {
        EXPECT_EQ(shown, it->second) << l.file << " object " << m.ObjectId;
      }
      ++named;
    }
    // More than half the moveables must carry a name, so a catalogue that left most entries at the
    // default would fail.
    EXPECT_GT(named, level.Moveables.size() / 2) << l.file;
  }
  // The whole table is in the catalogue, not only what these levels hold.
  for (const auto& [code, file] : {std::pair{6, "tr4.tsv"}, {7, "tr5.tsv"}}) {
    auto table = DirtyTable();
    ASSERT_TRUE(LoadMoveableCatalog(*table, kResources, code).Complete);
    // Every id below 600 in the game's table must carry that table's name, whether or not a level
    // uses it.
    for (const auto& [id, name] : GameNameTable(file)) {
      if (id >= 600) continue;
      EXPECT_EQ((*table)[id].Name, name) << file << " object " << id;
    }
  }
}

}  // namespace

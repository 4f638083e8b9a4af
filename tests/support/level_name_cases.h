// The level name rule as one table for every writer of a level: a base level
// of each version code written under names of each kind (every extension,
// capitals, mixed case, none, two, a folder named like another game), with
// the version code the written file reads back as, or the refusal.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "level/level.h"
#include "support/levels_dir.h"

struct TLevelNameCase {
  const char* Base;  // a real level, or "base.tub" / "base.trg" (see LevelNameCaseBase)
  const char* Out;   // the name written, in a scratch folder
  int32_t Code;      // what the written file reads back as; 0: refused, nothing written
  // What the refusal says after the name (the writer's message starts with
  // the name, the build's with "The new level " and the name).
  const char* Refusal = "";
};

namespace level_name_cases {

inline constexpr const char* kNotTr1 = " does not fit a TR1 level. A TR1 level's file name ends in .phd (or .PHD).";
inline constexpr const char* kTub =
    " holds \".tub\", which makes it a TR1 (.tub) level. A TR1 (.tub) level's file name ends in .tub (or .TUB).";
inline constexpr const char* kNotTr2 = " does not fit a TR2 level. A TR2 level's file name ends in .tr2 (or .TR2).";
inline constexpr const char* kTrg =
    " holds \".trg\", which makes it a TR2 (.trg) level. A TR2 (.trg) level's file name ends in .trg (or .TRG).";
inline constexpr const char* kNotTr3 = " does not fit a TR3 level. A TR3 level's file name ends in .tr2 (or .TR2).";
inline constexpr const char* kNotTr4 =
    " does not fit a TR4 level. A TR4 level's file name ends in .tr4 (or .TR4) and holds no \".trc\" or \".TRC\".";
inline constexpr const char* kTr4AsTrc =
    " would be read back as a TRC level, not as the TR4 level written: its file name holds \".trc\". A TR4 level's "
    "file name ends in .tr4 (or .TR4) and holds no \".trc\" or \".TRC\".";
inline constexpr const char* kTr4AsTrcCapitals =
    " would be read back as a TRC level, not as the TR4 level written: its file name holds \".TRC\". A TR4 level's "
    "file name ends in .tr4 (or .TR4) and holds no \".trc\" or \".TRC\".";
inline constexpr const char* kTrcAsTr4 =
    " would be read back as a TR4 level, not as the TRC level written. A TRC level's file name ends in .trc (or "
    ".TRC).";
inline constexpr const char* kTrcMarked =
    " holds \".trc\", which makes it a TRC level. A TRC level's file name ends in .trc (or .TRC).";

}  // namespace level_name_cases

inline const std::vector<TLevelNameCase>& LevelNameCases() {
  using namespace level_name_cases;
  static const std::vector<TLevelNameCase> cases{
      // TR1: the name chooses the normal or the .tub layout.
      {"tr1-test.phd", "o1.phd", TR1},
      {"tr1-test.phd", "O1.PHD", TR1},
      {"tr1-test.phd", "o1.Phd", 0, kNotTr1},
      {"tr1-test.phd", "o1", 0, kNotTr1},
      {"tr1-test.phd", "o1.tr4", 0, kNotTr1},
      {"tr1-test.phd", "o1.trc", 0, kNotTr1},
      {"tr1-test.phd", "o1.Tub", 0, kNotTr1},
      {"tr1-test.phd", "o1.tub", TR1_TUB},
      {"tr1-test.phd", "O1.TUB", TR1_TUB},
      {"tr1-test.phd", "o1.tub.phd", 0, kTub},
      {"tr1-test.phd", "x.tub/o1.phd", TR1},
      {"base.tub", "o2.phd", TR1},
      {"base.tub", "o2.tub", TR1_TUB},
      {"base.tub", "o2", 0, kNotTr1},
      // TR2: the name chooses the normal or the .trg layout.
      {"tr2-test.tr2", "o3.tr2", TR2},
      {"tr2-test.tr2", "O3.TR2", TR2},
      {"tr2-test.tr2", "o3.Tr2", 0, kNotTr2},
      {"tr2-test.tr2", "o3.phd", 0, kNotTr2},
      {"tr2-test.tr2", "o3.trc", 0, kNotTr2},
      {"tr2-test.tr2", "o3.trg", TR2_TRG},
      {"tr2-test.tr2", "o3.trg.tr2", 0, kTrg},
      {"tr2-test.tr2", "x.trg/o3.tr2", TR2},
      {"base.trg", "o4.tr2", TR2},
      {"base.trg", "O4.TRG", TR2_TRG},
      {"base.trg", "o4", 0, kNotTr2},
      // TR3: no marker changes it.
      {"tr3-test.tr2", "o5.tr2", TR3},
      {"tr3-test.tr2", "O5.TR2", TR3},
      {"tr3-test.tr2", "o5.trc.tr2", TR3},
      {"tr3-test.tr2", "o5.trc", 0, kNotTr3},
      {"tr3-test.tr2", "o5", 0, kNotTr3},
      // TR4: ".trc" in the file name would make it a TRC level.
      {"tr4-test.tr4", "o6.tr4", TR4},
      {"tr4-test.tr4", "O6.TR4", TR4},
      {"tr4-test.tr4", "o6.Tr4", 0, kNotTr4},
      {"tr4-test.tr4", "o6", 0, kNotTr4},
      {"tr4-test.tr4", "o6.phd", 0, kNotTr4},
      {"tr4-test.tr4", "o6.tr2", 0, kNotTr4},
      {"tr4-test.tr4", "o6.Trc", 0, kNotTr4},
      {"tr4-test.tr4", "o6.trc", 0, kTr4AsTrc},
      {"tr4-test.tr4", "o6.TRC", 0, kTr4AsTrcCapitals},
      {"tr4-test.tr4", "o6.trc.tr4", 0, kTr4AsTrc},
      {"tr4-test.tr4", "x.trc/o6.tr4", TR4},
      {"tr4-test.tr4", "x.tub/o6.tr4", TR4},
      // TRC: only ".trc" or ".TRC" as the last extension.
      {"trc-test.trc", "o7.trc", TRC},
      {"trc-test.trc", "O7.TRC", TRC},
      {"trc-test.trc", "o7.Trc", 0, kTrcAsTr4},
      {"trc-test.trc", "o7.tr4", 0, kTrcAsTr4},
      {"trc-test.trc", "o7.phd", 0, kTrcAsTr4},
      {"trc-test.trc", "o7.tr2", 0, kTrcAsTr4},
      {"trc-test.trc", "o7", 0, kTrcAsTr4},
      {"trc-test.trc", "o7.trc.tr4", 0, kTrcMarked},
      {"trc-test.trc", "x.trc/o7", 0, kTrcAsTr4},
      {"trc-test.trc", "x.trc/o7.trc", TRC},
  };
  return cases;
}

// The path of a case's base level: a real level, or for "base.tub" and
// "base.trg" the real TR1 or TR2 level saved under that name in `folder`
// (once), so that it reads as code 2 or 4.
inline std::string LevelNameCaseBase(const TLevelNameCase& c, const std::string& folder) {
  const std::string base = c.Base;
  if (base != "base.tub" && base != "base.trg") return RealLevelPath(base);
  const std::string path = folder + "/" + base;
  if (!std::filesystem::exists(path)) {
    Ttrlevel level;
    if (level.LoadFromFile(RealLevelPath(base == "base.tub" ? "tr1-test.phd" : "tr2-test.tr2")) != kLevelReadOk ||
        level.SaveToFile(path) != kLevelSaveOk) {
      return {};
    }
  }
  return path;
}

// The folders the cases' names go into, made under `folder`.
inline void MakeLevelNameCaseFolders(const std::string& folder) {
  for (const char* sub : {"x.tub", "x.trg", "x.trc"}) std::filesystem::create_directories(folder + "/" + sub);
}

// A case's name in a test's trace.
inline std::string LevelNameCaseTrace(const TLevelNameCase& c) { return std::string(c.Base) + " to " + c.Out; }

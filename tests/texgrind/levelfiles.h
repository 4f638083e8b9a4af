// The real level files the repacker's tests read.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/levels_dir.h"

inline std::string LevelsDir() { return RealLevelsDir(); }

inline const std::vector<std::string>& GoodLevelFiles() {
  static const std::vector<std::string> files = {
      "tr1-cutscene.phd", "tr1-altroom.phd", "tr1-test.phd", "tr1-full.phd", "tr2-test.tr2",
      "tr3-test.tr2",     "tr4-test.tr4",    "trc-test.trc", "trc-lake.trc",
  };
  return files;
}

// A test name made of a level file name: everything but letters and digits
// becomes '_'.
inline std::string LevelFileTestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string n = info.param;
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

// glxbuild run as a program from a test, its output caught in files.
#pragma once

#include <string>
#include <vector>

#include "foundation/test_folder.h"

struct TRun {
  int Code = -1;
  std::vector<std::string> Out;  // standard output, line by line
  std::string Err;
};

std::string ReadText(const std::string& file);

// Runs glxbuild with the arguments, standard output and error into files of
// the folder.
TRun RunGlxbuild(const TTestFolder& folder, const std::vector<std::string>& args);

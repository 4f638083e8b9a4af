// glxbuild run as a program from a test, its output caught in files.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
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
// the folder; in the folder `cwd` when one is given, behind the words of
// prefix when given (a program that runs it as another user).
TRun RunGlxbuild(const TTestFolder& folder, const std::vector<std::string>& args, const std::string& cwd = {},
                 const std::vector<std::string>& prefix = {});
// The same with the glxbuild program at `program`.
TRun RunGlxbuildAt(const std::string& program, const TTestFolder& folder, const std::vector<std::string>& args,
                   const std::string& cwd = {}, const std::vector<std::string>& prefix = {});

// A folder holding the test picture and the 3 x 3 room project (p.glx).
class GlxbuildFolder : public testing::Test {
 protected:
  void SetUp() override;
  // The base level and the picture, then the extra arguments, the project
  // and OUT.
  std::vector<std::string> Args(const std::string& base, std::initializer_list<std::string> extra,
                                const std::string& out) const;
  TTestFolder folder;
  std::string project;
};

/*
 * Checks ParseGlxbuildArgs. Options may come before, between or after the two names, which are
 * read as project then out. "--" ends the options. A wrong name count, an unknown option or an
 * option without its value fails and leaves a message in error.
 */
#include <gtest/gtest.h>

#include "glxbuild.h"

namespace {

TEST(GlxbuildArgs, OptionsAndNames) {
  std::string error;
  // The project name sits between options, so names need not follow them.
  const auto args = ParseGlxbuildArgs({"--base", "b.phd", "p.glx", "--optimize", "--texture", "t.bmp",
                                       "--script", "s.txt", "--mesh", "m.msh", "--texgrind", "/x/tg",
                                       "--dummy", "out.phd"},
                                      error);
  ASSERT_TRUE(args) << error;
  EXPECT_EQ(args->Base, "b.phd");
  EXPECT_EQ(args->Texture, "t.bmp");
  EXPECT_EQ(args->Script, "s.txt");
  EXPECT_EQ(args->Mesh, "m.msh");
  EXPECT_EQ(args->Texgrind, "/x/tg");
  EXPECT_TRUE(args->Optimize);
  EXPECT_TRUE(args->Dummy);
  EXPECT_EQ(args->Project, "p.glx");
  EXPECT_EQ(args->Out, "out.phd");

  const auto plain = ParseGlxbuildArgs({"p.glx", "out.phd"}, error);
  ASSERT_TRUE(plain);
  // Options not given stay unset.
  EXPECT_FALSE(plain->Base);
  EXPECT_FALSE(plain->Optimize);
}

// "--" ends the options: every argument after it is a name, even one that
// starts with "-".
TEST(GlxbuildArgs, DoubleDashEndsTheOptions) {
  struct TCase {
    std::vector<std::string> args;
    std::string project, out;
    bool optimize;
  };
  // In the second case, "--base" after "--" is the out name, not an option wanting a value.
  const TCase cases[] = {
      {{"--", "p.glx", "-x.phd"}, "p.glx", "-x.phd", false},
      {{"--optimize", "--", "-p.glx", "--base"}, "-p.glx", "--base", true},
      {{"p.glx", "--", "--"}, "p.glx", "--", false},
      {{"--", "-", "--optimize"}, "-", "--optimize", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::string error;
    const auto args = ParseGlxbuildArgs(c.args, error);
    ASSERT_TRUE(args) << error;
    EXPECT_EQ(args->Project, c.project);
    EXPECT_EQ(args->Out, c.out);
    EXPECT_EQ(args->Optimize, c.optimize);
    EXPECT_FALSE(args->Base);
  }
  std::string error;
  // Even after "--", exactly two names are required.
  EXPECT_FALSE(ParseGlxbuildArgs({"--", "p.glx"}, error));
  EXPECT_FALSE(ParseGlxbuildArgs({"--", "p.glx", "a", "b"}, error));
  // Before "--", a name starting with "-" is refused even though "--" follows.
  EXPECT_FALSE(ParseGlxbuildArgs({"p.glx", "-x.phd", "--"}, error));
}

TEST(GlxbuildArgs, RefusedForms) {
  const std::vector<std::vector<std::string>> cases{
      {}, {"p.glx"}, {"p.glx", "a", "b"}, {"--base"}, {"p.glx", "out", "--mesh"}, {"--frobnicate", "p", "o"}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseGlxbuildArgs(c, error)) << testing::PrintToString(c);
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace

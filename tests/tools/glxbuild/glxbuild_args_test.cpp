#include <gtest/gtest.h>

#include "glxbuild.h"

namespace {

TEST(GlxbuildArgs, OptionsAndNames) {
  std::string error;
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
  EXPECT_FALSE(plain->Base);
  EXPECT_FALSE(plain->Optimize);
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

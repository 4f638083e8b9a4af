// The settings file class: Windows INI rules on our own text.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "editor/ini.h"
#include "support/hostile_target.h"

namespace {

std::string ReadAll(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const std::string& path, const std::string& text)
{
  std::ofstream(path, std::ios::binary) << text;
}

class IniTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  std::string Path() const { return dir.path().toStdString() + "/Gloamix.ini"; }
};

TEST_F(IniTest, SectionsAndKeysIgnoreLetterCaseAndValuesAreTrimmed)
{
  WriteAll(Path(), "[Recent Files]\r\ncount = 2 \r\nFile name0=C:\\a b.glx\r\n\r\n[FACTORS]\r\nRotation=12.5\r\n");
  TIniFile ini(Path());
  EXPECT_EQ(ini.ReadInteger("recent files", "COUNT", 0), 2);
  EXPECT_EQ(ini.ReadString("Recent files", "file name0", "x"), "C:\\a b.glx");
  EXPECT_DOUBLE_EQ(ini.ReadFloat("factors", "rotation", 0), 12.5);
  EXPECT_EQ(ini.ReadString("factors", "missing", " "), " ");
  EXPECT_EQ(ini.ReadString("nosection", "count", "d"), "d");
  EXPECT_TRUE(ini.ValueExists("RECENT FILES", "count"));
  EXPECT_FALSE(ini.ValueExists("factors", "count"));
}

TEST_F(IniTest, ValuesThatAreNotNumbersReadAsTheDefault)
{
  WriteAll(Path(), "[s]\nint=12x\nneg=-7\nplus=+3\nempty=\nfloat=0.375\ncomma=1,5\nbool2=2\nbool0=0\nboolx=yes\n");
  TIniFile ini(Path());
  EXPECT_EQ(ini.ReadInteger("s", "int", 4), 4);
  EXPECT_EQ(ini.ReadInteger("s", "neg", 4), -7);
  EXPECT_EQ(ini.ReadInteger("s", "plus", 4), 3);
  EXPECT_EQ(ini.ReadInteger("s", "empty", 4), 4);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("s", "float", 1), 0.375);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("s", "comma", 1), 1.0);
  EXPECT_TRUE(ini.ReadBool("s", "bool2", false));
  EXPECT_FALSE(ini.ReadBool("s", "bool0", true));
  EXPECT_TRUE(ini.ReadBool("s", "boolx", true));
  EXPECT_FALSE(ini.ReadBool("s", "boolx", false));
}

TEST_F(IniTest, WritesReplaceInPlaceAddToTheirSectionAndKeepOtherLines)
{
  WriteAll(Path(), "; kept comment\n[A]\nx=1\nother line\ny=2\n\n[B]\nz=3\n");
  TIniFile ini(Path());
  ini.WriteInteger("a", "X", 10);   // in place, under the spelling written
  ini.WriteString("A", "new", "v");  // end of section A, before the blank line
  ini.WriteBool("C", "flag", true);  // new section at the end
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(ReadAll(Path()),
            "; kept comment\r\n[A]\r\nX=10\r\nother line\r\ny=2\r\nnew=v\r\n\r\n[B]\r\nz=3\r\n\r\n[C]\r\nflag=1\r\n");
  TIniFile again(Path());
  EXPECT_EQ(again.ReadInteger("A", "x", 0), 10);
  EXPECT_EQ(again.ReadString("a", "NEW", ""), "v");
}

TEST_F(IniTest, MissingFileStartsEmptyAndIsCreatedOnUpdate)
{
  TIniFile ini(Path());
  EXPECT_EQ(ini.Text(), "");
  ini.WriteFloat("factors", "translation", 0.37);
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(ReadAll(Path()), "[factors]\r\ntranslation=0.37\r\n");
}

TEST_F(IniTest, UpdateFailsWhenTheFileCannotBeWrittenAndLeavesWhatIsThere)
{
  // A folder in the file's place cannot be replaced by a file.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Gloamix.ini")));
  TIniFile ini(Path());
  ini.WriteInteger("s", "k", 1);
  std::string error;
  EXPECT_FALSE(ini.UpdateFile(&error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(QFileInfo(QString::fromStdString(Path())).isDir());
}

// The settings file's name held by something that is not a regular file, or a
// file system with no room left: the update fails with the reason and nothing
// there changes.
class IniUpdateTarget : public ::testing::TestWithParam<TTargetCase> {};

// Opening a FIFO for reading waits for a writer: one held open while the
// file is read lets the reader go on (how it reads is not tested here).
TIniFile ReadBesideAFifo(const std::string& path)
{
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode)) return TIniFile(path);
  const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  TIniFile ini(path);
  ::close(writer);
  ::close(reader);
  return ini;
}

TEST_P(IniUpdateTarget, FailsWithTheReasonAndLeavesItAsItWas)
{
  const THostileTarget target(GetParam().Kind, "Gloamix.ini");
  if (!target.Unavailable().empty()) GTEST_SKIP() << target.Unavailable();
  TIniFile ini = ReadBesideAFifo(target.Path());
  ini.WriteInteger("s", "k", 1);
  const auto [updated, error] = target.AsWriter([&](std::string& text) { return ini.UpdateFile(&text) ? 1 : 0; });
  EXPECT_EQ(updated, 0) << error;
  EXPECT_NE(error.find(target.Reason()), std::string::npos) << error;
  EXPECT_NE(error.find(target.Named()), std::string::npos) << error;
  EXPECT_EQ(target.Untrue(error), "") << error;
  EXPECT_EQ(target.Changes(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, IniUpdateTarget, ::testing::ValuesIn(kTargetCases), TargetCaseName);

TEST(IniNumbers, FloatTextUsesADotAndFifteenDigits)
{
  struct Case {
    double value;
    const char* text;
  } cases[] = {{50.0, "50"}, {1.0, "1"}, {0.37, "0.37"}, {0.375, "0.375"}, {1.0 / 3.0, "0.333333333333333"},
               {-2.5, "-2.5"}, {9000000, "9000000"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FloatToText(c.value), c.text);
    double back = 0;
    ASSERT_TRUE(TextToFloat(FloatToText(c.value), back));
    EXPECT_NEAR(back, c.value, 1e-14);
  }
  double v = 7;
  EXPECT_FALSE(TextToFloat("", v));
  EXPECT_FALSE(TextToFloat("1.5.2", v));
  EXPECT_FALSE(TextToFloat("nan", v));
  EXPECT_EQ(v, 7);
}

}  // namespace

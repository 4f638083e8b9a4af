// Reading script lines, tokenizing them, and the text routines beneath.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/reader.h"
#include "script/state.h"
#include "script/text.h"

namespace {

std::vector<int32_t> Params() {
  return {ScriptParams.begin(), ScriptParams.begin() + ScriptParamCount};
}

struct TTokenCase {
  std::string Line;
  std::string Name;
  std::vector<int32_t> Params;
};

// Each case gives the upper-cased name and the parameters the line should leave. Names lose case
// and the blanks before "(", and fields may carry spaces and tabs. A sign, "$" or "0x" is accepted
// in a field. "(3)" yields parameters with no name. A line without both "(" and ")" yields
// neither.
TEST(TokenizeScriptLine, SplitsNameAndParameters) {
  const TTokenCase cases[] = {
      {"Item(2)", "ITEM", {2}},
      {"put_item ( 2 , 3 ,4,0,5,1,0 ) ; a note", "PUT_ITEM", {2, 3, 4, 0, 5, 1, 0}},
      {"PUT_ITEM(2,3,4,0,5,1,0)", "PUT_ITEM", {2, 3, 4, 0, 5, 1, 0}},
      {"Put_Item(\t2,\t3, 4 ,0 ,5,1,0)", "PUT_ITEM", {2, 3, 4, 0, 5, 1, 0}},
      {"exit()", "EXIT", {}},
      {"End ( )", "END", {}},
      {"Item(2,)", "ITEM", {2}},                   // an empty last field is not counted
      {"Foo(1,2)trailing", "FOO", {1, 2}},         // text after ")" is ignored
      {"Item(-5)", "ITEM", {-5}},
      {"Item(+7)", "ITEM", {7}},
      {"Item($1F)", "ITEM", {31}},
      {"Item(0x10)", "ITEM", {16}},
      {"Item(2147483647,-2147483648)", "ITEM", {2147483647, -2147483647 - 1}},
      {"exit", "", {}},                            // no "(": no name
      {"Item(2", "", {}},                          // no ")": no name, no count
      {"Put_Item(1,2,3", "", {}},
      {"(3)", "", {3}},
      {"Item(2);(", "ITEM", {2}},
  };
  for (const TTokenCase& c : cases) {
    SCOPED_TRACE(c.Line);
    // The name starts as "stale", so a case expecting "" shows that the call clears it rather than
    // leaving it untouched.
    std::string name = "stale";
    // ASSERT stops this case at the first failing line, and the message carries ScriptError.
    ASSERT_EQ(TokenizeScriptLine(c.Line, name), 0) << ScriptError;
    EXPECT_EQ(name, c.Name);
    EXPECT_EQ(Params(), c.Params);
  }
}

// A bad field makes the call return -1 and sets ScriptError to the upper-cased field in quotes. An
// empty first field is refused, unlike an empty last one. In "Item(1),2)" the first field is "1)",
// so the field text runs past the first ")". Nine hex digits overflow 32 bits and are refused.
TEST(TokenizeScriptLine, AFieldThatIsNoNumberIsAnError) {
  const struct {
    const char* Line;
    const char* Error;
  } cases[] = {
      {"Item(,2)", "'' is not a valid integer value"},
      {"Item(abc)", "'ABC' is not a valid integer value"},
      {"Item(1,2x,3)", "'2X' is not a valid integer value"},
      {"Item(2147483648)", "'2147483648' is not a valid integer value"},
      {"Item(1.5)", "'1.5' is not a valid integer value"},
      {"Item(1),2)", "'1)' is not a valid integer value"},
      {"Item($)", "'$' is not a valid integer value"},
      {"Item($123456789)", "'$123456789' is not a valid integer value"},
      {"Item(-)", "'-' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    std::string name;
    EXPECT_EQ(TokenizeScriptLine(c.Line, name), -1) << c.Line;
    EXPECT_EQ(ScriptError, c.Error);
  }
}

// Builds "Put_Raw_FD(0,1,...,count-1)"; for example, count 3 gives "Put_Raw_FD(0,1,2)", so
// parameter i holds i.
std::string ParameterLine(int32_t count) {
  std::string line = "Put_Raw_FD(";
  for (int32_t i = 0; i < count; ++i) line += (i == 0 ? "" : ",") + std::to_string(i);
  return line + ")";
}

// A hundred parameters fit. A line with more fails with the whole line quoted after "Too many
// parameters:->".
TEST(TokenizeScriptLine, TakesAHundredParametersAndRefusesMore) {
  std::string name;
  ASSERT_EQ(TokenizeScriptLine(ParameterLine(100), name), 0);
  EXPECT_EQ(ScriptParamCount, 100);
  EXPECT_EQ(ScriptParams[99], 99);
  // The 101st parameter in the closing field, or before another comma.
  for (int32_t count : {101, 102, 150}) {
    const std::string line = ParameterLine(count);
    EXPECT_EQ(TokenizeScriptLine(line, name), -1) << count;
    EXPECT_EQ(ScriptError, "Too many parameters:->" + line);
  }
}

// After "F(9)" the slots that "F(1,2,3,4)" filled read 0, so a short line never inherits earlier
// values beyond its own count.
TEST(TokenizeScriptLine, EveryLineStartsWithoutTheParametersOfTheLastOne) {
  std::string name;
  ASSERT_EQ(TokenizeScriptLine("F(1,2,3,4)", name), 0);
  ASSERT_EQ(TokenizeScriptLine("F(9)", name), 0);
  EXPECT_EQ(ScriptParamCount, 1);
  EXPECT_EQ(ScriptParams[0], 9);
  EXPECT_EQ(ScriptParams[1], 0);
  EXPECT_EQ(ScriptParams[3], 0);
}

// Physical lines are 1 "; first", 2 empty, 3 "   Item(1)   \r", 4 ";x", 5 a tab, 6 "End()", 7 an
// indented comment and 8 empty. Blank and ";" lines are skipped, the returned text is trimmed of
// the blanks and "\r", and the return value is its line number. At the end the call returns -1,
// empties the line and sets ScriptLineNo to -1, and it keeps returning -1 on later calls.
TEST(ReadScriptLine, SkipsEmptyAndCommentLinesAndCountsPhysicalLines) {
  const std::string text = "; first\n\n   Item(1)   \r\n;x\n\t\nEnd()\n  ; trailing\n\n";
  TScriptFile file;
  file.OpenText(text);
  // ScriptLineNo is global, so it is reset here to make the numbers count from this text's first
  // line.
  ScriptLineNo = 0;
  std::string line;
  EXPECT_EQ(ReadScriptLine(file, line), 3);
  EXPECT_EQ(line, "Item(1)");
  EXPECT_EQ(ReadScriptLine(file, line), 6);
  EXPECT_EQ(line, "End()");
  EXPECT_EQ(ReadScriptLine(file, line), -1);
  EXPECT_TRUE(line.empty());
  EXPECT_EQ(ScriptLineNo, -1);
  EXPECT_EQ(ReadScriptLine(file, line), -1);
}

// The last line is returned even though no line break follows it.
TEST(ReadScriptLine, ReadsALastLineWithoutLineBreak) {
  TScriptFile file;
  file.OpenText("a()\nb()");
  ScriptLineNo = 0;
  std::string line;
  EXPECT_EQ(ReadScriptLine(file, line), 1);
  EXPECT_EQ(ReadScriptLine(file, line), 2);
  EXPECT_EQ(line, "b()");
  EXPECT_EQ(ReadScriptLine(file, line), -1);
}

// A failed open returns 1, leaves the file closed and keeps ScriptLineNo (5 here). A successful
// one returns 0 and resets ScriptLineNo to 0.
TEST(OpenScript, OpensAnExistingFileOnly) {
  TScriptFile file;
  ScriptLineNo = 5;
  EXPECT_EQ(OpenScript(file, "/nonexistent/folder/x.scp"), 1);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(ScriptLineNo, 5);
  EXPECT_EQ(OpenScript(file, SCRIPT_TEST_DATA "/switch_camera.scp"), 0);
  EXPECT_TRUE(file.IsOpen());
  EXPECT_EQ(ScriptLineNo, 0);
  std::string line;
  EXPECT_GT(ReadScriptLine(file, line), 0);
  file.Close();
  EXPECT_FALSE(file.IsOpen());
}

// Decimal takes an optional sign, and "$" or "0X" starts hex in either case. Hex wraps to 32 bits,
// so "$FFFFFFFF" is -1, while decimal 2147483648 is refused. Any stray character, or a prefix with
// no digits, fails.
TEST(ScriptTextToInt, ConvertsTheStandardForms) {
  const struct {
    const char* Text;
    bool Ok;
    int32_t Value;
  } cases[] = {
      {"0", true, 0},          {"42", true, 42},           {"-42", true, -42},
      {"+3", true, 3},         {"007", true, 7},           {"$FF", true, 255},
      {"$ff", true, 255},      {"0XFF", true, 255},        {"-$10", true, -16},
      {"$FFFFFFFF", true, -1}, {"$80000000", true, -2147483647 - 1},
      {"-2147483648", true, -2147483647 - 1},              {"2147483648", false, 0},
      {"", false, 0},          {"+", false, 0},            {"1 2", false, 0},
      {"0X", false, 0},        {"$G", false, 0},           {"12a", false, 0},
  };
  for (const auto& c : cases) {
    int32_t value = 12345;
    EXPECT_EQ(ScriptTextToInt(c.Text, value), c.Ok) << c.Text;
    if (c.Ok) {
      EXPECT_EQ(value, c.Value) << c.Text;
    }
  }
}

// Positions are 1-based: FindText("cd","abcdef") is 3, and 0 means not found or an empty needle.
// CopyMid("abcdef",2,3) starts at the second character, and a count of 0 copies to the end.
// Lengths past the text are clipped.
TEST(TextRoutines, BehaveLikeTheUsualStringOperations) {
  EXPECT_EQ(CopyLeft("abcdef", 3), "abc");
  EXPECT_EQ(CopyLeft("abc", 10), "abc");
  EXPECT_EQ(CopyLeft("abc", 0), "");
  EXPECT_EQ(CopyRight("abcdef", 2), "ef");
  EXPECT_EQ(CopyRight("ab", 5), "ab");
  EXPECT_EQ(TextLength("abc"), 3);
  EXPECT_EQ(FindText("cd", "abcdef"), 3);
  EXPECT_EQ(FindText("x", "abc"), 0);
  EXPECT_EQ(FindText("", "abc"), 0);
  EXPECT_EQ(CopyMid("abcdef", 2, 3), "bcd");
  EXPECT_EQ(CopyMid("abcdef", 4, 0), "def");
  EXPECT_EQ(CopyMid("abc", 4, 0), "");
  EXPECT_EQ(RemoveAll(" a b  c ", " "), "abc");
  EXPECT_EQ(RemoveAll("xxabxx", "xx"), "ab");
  EXPECT_EQ(RemoveAll("abc", ""), "abc");
  EXPECT_EQ(TrimText(" \t a b \r\n"), "a b");
  EXPECT_EQ(UpperText("Put_Item(a)"), "PUT_ITEM(A)");
}

}  // namespace

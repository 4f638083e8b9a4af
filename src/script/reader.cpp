/*
 * Reads a trigger script line by line, from a file or from text in memory, and splits each command
 * line into a name and integer parameters kept in the global script state. OpenScript resets
 * ScriptLineNo. ReadScriptLine then advances it past blank and comment lines, and
 * TokenizeScriptLine fills ScriptParams for each line it returns, until ReadScriptLine gives -1.
 */
#include "script/reader.h"

#include <filesystem>

#include "script/state.h"
#include "script/text.h"

bool TScriptFile::OpenFile(const std::string& path) {
  // Closing first drops any earlier file or text, so one object can be opened again.
  Close();
  // A folder opens as a stream on some systems but is no script.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return false;
  file_.open(path, std::ios::in | std::ios::binary);
  if (!file_.is_open()) return false;
  memory_ = false;
  open_ = true;
  return true;
}

void TScriptFile::OpenText(std::string_view text) {
  Close();
  text_ = text;
  position_ = 0;
  memory_ = true;
  open_ = true;
}

void TScriptFile::Close() {
  if (file_.is_open()) file_.close();
  text_ = {};
  position_ = 0;
  memory_ = false;
  open_ = false;
}

bool TScriptFile::AtEnd() {
  if (!open_) return true;
  if (memory_) return position_ >= text_.size();
  // Peeking lets a file whose last line ends in a line break report its end after that line,
  // instead of yielding one more empty line.
  return file_.peek() == std::char_traits<char>::eof();
}

bool TScriptFile::ReadLine(std::string& line) {
  line.clear();
  if (AtEnd()) return false;
  if (memory_) {
    const std::size_t end = text_.find('\n', position_);
    if (end == std::string_view::npos) {
      line.assign(text_.substr(position_));
      position_ = text_.size();
    } else {
      line.assign(text_.substr(position_, end - position_));
      position_ = end + 1;
    }
    return true;
  }
  std::getline(file_, line);
  return true;
}

int32_t OpenScript(TScriptFile& file, const std::string& path) {
  if (!file.OpenFile(path)) return 1;
  ScriptLineNo = 0;
  return 0;
}

int32_t ReadScriptLine(TScriptFile& file, std::string& line) {
  line.clear();
  if (file.AtEnd()) ScriptLineNo = -1;
  std::string raw;
  // Skipped lines still count. Right after opening, an empty line, then a comment line, then
  // "Foo(1)" gives 3.
  while (line.empty() && file.ReadLine(raw)) {
    ++ScriptLineNo;
    line = TrimText(raw);
    if (!line.empty() && line[0] == ';') line.clear();
  }
  if (line.empty()) ScriptLineNo = -1;
  return ScriptLineNo;
}

namespace {

// Converts one parameter into the next slot of ScriptParams.
int32_t AddParameter(const std::string& text, const std::string& line) {
  // The limit is checked before conversion, so the 101st parameter fails with the line appended. A
  // bad number's message carries no line.
  if (ScriptParamCount >= static_cast<int32_t>(kScriptMaxParams)) {
    return ScriptFail(kMsgTooManyParams, line);
  }
  int32_t value = 0;
  if (!ScriptTextToInt(text, value)) {
    ScriptError = "'" + text + "' is not a valid integer value";
    return -1;
  }
  ScriptParams[static_cast<std::size_t>(ScriptParamCount)] = value;
  ++ScriptParamCount;
  return 0;
}

}  // namespace

int32_t TokenizeScriptLine(const std::string& line, std::string& name) {
  ScriptParamCount = 0;
  ScriptParams.fill(0);
  name.clear();
  std::string text = line;
  // Everything after a ";" is a comment.
  if (const int32_t comment = FindText(";", text); comment > 0) text = CopyLeft(text, comment);
  text = UpperText(RemoveAll(RemoveAll(text, " "), "\t"));

  // FindText positions count from 1, with 0 for none. In "FOO(1,2)" the head is "FOO" and the rest
  // "1,2)" yields 1, then 2 before the bracket.
  const int32_t open = FindText("(", text);
  if (open == 0) return 0;
  const std::string head = CopyLeft(text, open - 1);
  std::string rest = CopyMid(text, open + 1, 0);

  int32_t comma = FindText(",", rest);
  while (comma > 0) {
    if (AddParameter(CopyLeft(rest, comma - 1), line) != 0) return -1;
    rest = CopyMid(rest, comma + 1, 0);
    comma = FindText(",", rest);
  }
  const int32_t close = FindText(")", rest);
  if (close == 0) {
    // Without its closing bracket the line names no command.
    ScriptParamCount = 0;
    return 0;
  }
  // An empty list, as in "FOO()", gives the name with no parameters.
  if (close > 1 && AddParameter(CopyLeft(rest, close - 1), line) != 0) return -1;
  name = head;
  return 0;
}

// Reading a trigger script: the file, its command lines and their tokens.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

// A script open for reading, from a file or from text in memory. The file is
// closed by Close or when the object goes away, whichever comes first.
class TScriptFile {
 public:
  TScriptFile() = default;
  TScriptFile(const TScriptFile&) = delete;
  TScriptFile& operator=(const TScriptFile&) = delete;
  ~TScriptFile() { Close(); }

  // Opens the file for reading; false (nothing opened) when it cannot be or
  // is a folder.
  bool OpenFile(const std::string& path);
  // Reads from `text`, which must outlive the reading.
  void OpenText(std::string_view text);
  void Close();
  bool IsOpen() const { return open_; }
  bool AtEnd();
  // The next physical line without its line break; false at the end.
  bool ReadLine(std::string& line);

 private:
  std::ifstream file_;
  std::string_view text_;
  std::size_t position_ = 0;
  bool memory_ = false;
  bool open_ = false;
};

// Opens `path` into `file`: 0 with ScriptLineNo 0 when it opened; 1 when it
// did not (nothing opened).
int32_t OpenScript(TScriptFile& file, const std::string& path);

// Fills `line` with the next command line, trimmed, skipping empty lines and
// comment lines (first character ";"), and gives its physical line number;
// -1 (and ScriptLineNo -1) when only empty and comment lines were left.
int32_t ReadScriptLine(TScriptFile& file, std::string& line);

// Splits a command line into its name (upper case, blanks removed) and its
// parameters (ScriptParams, ScriptParamCount). The name is empty when the
// line has no "(" or no ")". Gives 0, or -1 with ScriptError set when a
// parameter is not a whole number or there are more than ScriptParams holds.
int32_t TokenizeScriptLine(const std::string& line, std::string& name);

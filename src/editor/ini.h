// The settings file: a Windows INI file kept in memory. Section and key
// names ignore letter case; a written key replaces its value where it
// stands, a new key goes to the end of its section, a new section to the
// end of the file. Lines the program does not touch stay as they were.
#pragma once

#include <string>
#include <vector>

class TIniFile {
 public:
  // Reads the file when it exists; a missing or unreadable file gives an
  // empty one.
  explicit TIniFile(std::string fileName);

  const std::string& FileName() const { return fileName_; }

  bool ValueExists(const std::string& section, const std::string& key) const;
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) const;
  // Decimal text with an optional sign; anything else gives the default.
  int ReadInteger(const std::string& section, const std::string& key, int def) const;
  // "Not 0" of the integer read; a value that is not a number gives def.
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;
  // Decimal text with "." as the separator, whatever the locale.
  double ReadFloat(const std::string& section, const std::string& key, double def) const;

  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void WriteBool(const std::string& section, const std::string& key, bool value);
  void WriteFloat(const std::string& section, const std::string& key, double value);

  // Writes the lines back to the file. False (with the reason in error)
  // when the file cannot be written; the old file is then left as it was.
  bool UpdateFile(std::string* error = nullptr) const;

  // The file's text as UpdateFile would write it.
  std::string Text() const;

 private:
  struct TLine {
    std::string text;
  };
  // Index of the section header line, -1 when absent.
  int FindSection(const std::string& section) const;
  // Index of the key's line inside the section, -1 when absent.
  int FindKey(int sectionLine, const std::string& key) const;
  // One past the last line that belongs to the section (not counting
  // trailing blank lines).
  int SectionEnd(int sectionLine) const;

  std::string fileName_;
  std::vector<std::string> lines_;
};

// Number text with "." as the decimal separator: up to 15 significant
// digits, no trailing zeros ("50", "0.37").
std::string FloatToText(double value);
// Parses the whole (trimmed) text as a decimal number with "."; false when
// it is not one.
bool TextToFloat(const std::string& text, double& value);
bool TextToInt(const std::string& text, int& value);

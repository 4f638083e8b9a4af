/*
 * Reads the whole file into lines, splitting on LF, and answers every read and write by scanning
 * those lines. FindSection finds the header, FindKey walks from it to the next header, and
 * SectionEnd finds where a new key goes. Writes change only the lines in memory; UpdateFile joins
 * them with CRLF and replaces the file. Numbers go through from_chars and to_chars, so the locale
 * plays no part.
 */
#include "editor/ini.h"

#include <charconv>
#include <cmath>
#include <span>
#include <system_error>

#include "platform/file/safefile.h"

namespace {

std::string Trim(const std::string& s)
{
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

bool SameText(const std::string& a, const std::string& b)
{
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Case folding covers only ASCII: bytes outside A-Z, including UTF-8 bytes, must match
    // exactly.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The name of a section header line, or false when the line is none.
bool SectionName(const std::string& line, std::string& name)
{
  const std::string t = Trim(line);
  // After trimming, a header must start with '['. Text after ']' is ignored, so "[Main] ; note"
  // names Main.
  if (t.size() < 2 || t.front() != '[') return false;
  const auto close = t.find(']');
  if (close == std::string::npos) return false;
  name = Trim(t.substr(1, close - 1));
  return true;
}

bool KeyOf(const std::string& line, std::string& key, std::string& value)
{
  // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c".
  const auto eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  // A value in matching quotes reads without them.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  // A key that starts with ';' is a comment line and never matches; a line with nothing before '='
  // is not a key.
  return !key.empty() && key.front() != ';';
}

}  // namespace

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName))
{
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(fileName_, bytes)) return;
  std::string current;
  for (uint8_t b : bytes) {
    if (b == '\n') {
      // Only one CR before the LF is removed, so CRLF and LF files read the same.
      if (!current.empty() && current.back() == '\r') current.pop_back();
      lines_.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(b));
    }
  }
  // A last line without a line break still counts; the empty tail after a final LF adds no line.
  if (!current.empty()) {
    if (current.back() == '\r') current.pop_back();
    lines_.push_back(current);
  }
}

int TIniFile::FindSection(const std::string& section) const
{
  std::string name;
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (SectionName(lines_[i], name) && SameText(name, section)) return static_cast<int>(i);
  return -1;
}

int TIniFile::SectionEnd(int sectionLine) const
{
  int end = sectionLine + 1;
  std::string name;
  // Trailing blank lines are left out of the section. For "[A]", "x=1", "", "[B]" with the header
  // at 0, the result is 2, so a new key lands right after x=1.
  int lastNonBlank = sectionLine;
  for (; end < static_cast<int>(lines_.size()); ++end) {
    if (SectionName(lines_[end], name)) break;
    if (!Trim(lines_[end]).empty()) lastNonBlank = end;
  }
  return lastNonBlank + 1;
}

int TIniFile::FindKey(int sectionLine, const std::string& key) const
{
  std::string name, k, v;
  for (int i = sectionLine + 1; i < static_cast<int>(lines_.size()); ++i) {
    if (SectionName(lines_[i], name)) break;
    // The first matching key in the section wins; a later duplicate is never read or written.
    if (KeyOf(lines_[i], k, v) && SameText(k, key)) return i;
  }
  return -1;
}

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const
{
  const int s = FindSection(section);
  return s >= 0 && FindKey(s, key) >= 0;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const
{
  const int s = FindSection(section);
  if (s < 0) return def;
  const int k = FindKey(s, key);
  if (k < 0) return def;
  std::string name, value;
  // KeyOf runs again to get the value with its quotes removed; FindKey has already checked that
  // the line is a key.
  KeyOf(lines_[k], name, value);
  return value;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const
{
  int value = 0;
  // With an empty default, a missing key and text that is not a number both fail TextToInt and
  // give def.
  return TextToInt(ReadString(section, key, ""), value) ? value : def;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const
{
  // A missing or non-numeric value gives def back; "2" or "-1" reads as true.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const std::string& section, const std::string& key, double def) const
{
  double value = 0;
  return TextToFloat(ReadString(section, key, ""), value) ? value : def;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
  const std::string line = key + "=" + value;
  int s = FindSection(section);
  if (s < 0) {
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + section + "]");
    lines_.push_back(line);
    return;
  }
  const int k = FindKey(s, key);
  if (k >= 0) {
    lines_[k] = line;
    return;
  }
  // The new key goes after the section's last non-blank line, so blank lines between sections stay
  // in place.
  lines_.insert(lines_.begin() + SectionEnd(s), line);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value)
{
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value)
{
  WriteString(section, key, value ? "1" : "0");
}

void TIniFile::WriteFloat(const std::string& section, const std::string& key, double value)
{
  WriteString(section, key, FloatToText(value));
}

std::string TIniFile::Text() const
{
  std::string text;
  for (const auto& l : lines_) {
    text += l;
    text += "\r\n";
  }
  return text;
}

bool TIniFile::UpdateFile(std::string* error) const
{
  const std::string text = Text();
  const auto* data = reinterpret_cast<const uint8_t*>(text.data());
  return SafeReplaceFile(fileName_, std::span<const uint8_t>(data, text.size()), error);
}

std::string FloatToText(double value)
{
  char buf[64];
  // General format with 15 significant digits: 0.37 gives "0.37" and 50 gives "50".
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  std::string text(buf, r.ptr);
  // to_chars writes exponents as "e+15"; keep that form readable by TextToFloat.
  return text;
}

bool TextToFloat(const std::string& text, double& value)
{
  const std::string t = Trim(text);
  if (t.empty()) return false;
  const char* first = t.data();
  // from_chars accepts '-' but not '+', so one leading '+' is skipped here.
  if (*first == '+') ++first;
  double v = 0;
  const auto r = std::from_chars(first, t.data() + t.size(), v);
  // The whole trimmed text must be the number; infinities and NaN are rejected.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool TextToInt(const std::string& text, int& value)
{
  const std::string t = Trim(text);
  if (t.empty()) return false;
  const char* first = t.data();
  if (*first == '+') ++first;
  int v = 0;
  const auto r = std::from_chars(first, t.data() + t.size(), v);
  // Trailing text such as "12abc" and values outside int's range both fail.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
  value = v;
  return true;
}

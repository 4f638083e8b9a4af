// Language files (".lng", signature "Korvane LNG"): writing the translator's
// content, and merging a file's translations into it.
//
// Layout (little-endian; a string is a length byte and that many bytes):
//   signature (length 11 + "Korvane LNG"), version 1, application ID in 31
//   bytes (string padded with zeros), form count (1 byte); per form its name,
//   entry count (16-bit) and the entries sorted by their upper-cased captured
//   text; per entry: name, captured text, translated text, kind, has-geometry,
//   has-font, top, left, width, height, four deltas (32-bit each), font name,
//   font size (32-bit), charset; then the message count (32-bit) and per
//   message the English and the translated text, in key order.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "editor/translator/translator.h"

enum class TLngStatus : uint8_t {
  Ok,
  NoForms,           // the translator has captured nothing: nothing read
  BadSignature,      // "Invalid LNG File format"
  BadVersion,        // "Invalid LNG version number"
  WrongApplication,  // "Wrong LNG file for this Application"
  Malformed,         // ends early or holds impossible values: "Invalid LNG File format"
  Unreadable,        // the file cannot be opened or read
};

// The plain message text of a refused file (empty for Ok and NoForms).
std::string LngStatusMessage(TLngStatus status);

// The bytes of the language file for the translator's current content
// (current translations, deltas and fonts). Empty when it has no forms.
std::vector<uint8_t> EncodeLngFile(const Ttranslator& translator);

// Merges a language file's translations, deltas and fonts into the
// translator. The whole file is checked before anything changes: a refused
// file leaves the translator as it was.
TLngStatus MergeLngBytes(Ttranslator& translator, std::span<const uint8_t> bytes);

// Writes the language file; writes nothing and returns true when the
// translator has no forms. The file is written whole under a temporary name
// and renamed over the old one (SafeReplaceFile): on failure it returns false
// with the reason in `error` (when given) and an existing file stays as it
// was; a target that is not a regular file is refused.
bool SaveLngFile(const Ttranslator& translator, const std::string& fileName,
                 std::string* error = nullptr);

// How the translator's file operations talk to the user.
struct TTranslatorPrompts {
  // The plain, untranslated message box.
  std::function<void(const std::string&)> PlainMessage;
  // The message window with its OK button (texts are looked up there).
  std::function<void(const std::string&)> ShowMessageT;
};

// Reads a language file into the translator. False with the plain message
// box on a refused or unreadable file; false without a message when the
// translator has no forms.
bool LoadLngFile(Ttranslator& translator, const std::string& fileName,
                 const TTranslatorPrompts& prompts);

// The main window's load: "Language File not found!!" when the file does not
// exist; "Error loading Language File!!!" when it is refused; else the
// translation is applied. True when applied.
bool LoadLanguageFile(Ttranslator& translator, const std::string& fileName,
                      const TTranslatorPrompts& prompts);

// Help > "Create New LNG file": writes the translator as a new language
// file under the name as typed; a write failure goes to the plain message
// box. True when written.
bool CreateNewLngFile(const Ttranslator& translator, const std::string& fileName,
                      const TTranslatorPrompts& prompts);

// The interface translator: captured texts, positions and fonts of the
// registered windows, their translations from a language file, and the
// run-time message lookup. The English text is always the key.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/translator/component.h"

// Field limits of the translator's short strings (bytes).
inline constexpr size_t kLngAppIdMax = 30;
inline constexpr size_t kLngFormNameMax = 64;
inline constexpr size_t kLngEntryNameMax = 128;
inline constexpr size_t kLngTextMax = 250;
inline constexpr size_t kLngFontNameMax = 64;

// One translatable property or list line of one component.
struct TEntryInfo {
  int32_t ComponentIndex = 0;  // index in the window's component order
  TEntryKind Kind = TEntryKind::Caption;
  int32_t ItemIndex = -1;  // -1: the component itself; else the line
  std::string Name;        // "Open1.Caption", "ComboBox2.Items[0]", "ComboBox2"
  bool HasGeometry = false;
  TGeometry Captured;                      // top, left, width, height
  std::array<int32_t, 4> Deltas{0, 0, 0, 0};  // added when translated
  bool HasFont = false;
  TFontInfo Font;          // used when translated
  TFontInfo CapturedFont;  // used when not translated
  std::string CapturedText;
  std::string TranslatedText = " ";
};

struct TFormInfo {
  std::string Name;
  TTranslatableWindow* Window = nullptr;
  std::vector<TEntryInfo> Entries;
};

struct TMessageInfo {
  std::string Key;  // the English text upper-cased
  std::string EnglishText;
  std::string TranslatedText = " ";
};

struct Ttranslator {
  std::string ApplicationId;
  std::vector<TFormInfo> Forms;
  // Kept sorted by key (bytes); equal keys stay in capture order.
  std::vector<TMessageInfo> Messages;
  const TMessageInfo* CurrentMessage = nullptr;
  bool Shown = false;
};

// The program's one translator (empty until the settings are read).
extern Ttranslator Translator;

// The fifteen windows the main window captures, in capture order.
inline constexpr std::array<const char*, 15> kTranslatedWindowNames = {
    "Main_Form", "Fadd_rooms",   "fbuild",        "fConfig",           "faux_dialog1",
    "faux_dialog2", "fquick_items", "FAnimated_preview", "Fitems", "Fstatics",
    "Fcopied",   "fstatus",      "Freadme",       "fmovemap",          "Fmessages"};

// Captures the given windows (in the given order) and the non-blank lines of
// `messages` as the message catalogue. Null windows are skipped.
void InitTranslator(Ttranslator& translator, const std::vector<TTranslatableWindow*>& windows,
                    const std::vector<std::string>& messages);
// The same with the fifteen windows of kTranslatedWindowNames found by name;
// a window that is not registered is left out.
void InitTranslator(Ttranslator& translator, TTranslatableWindows& registry,
                    const std::vector<std::string>& messages);

// Puts the translated (true) or the captured (false) values on every
// captured component and records which is shown. Nothing without forms.
void ApplyTranslation(Ttranslator& translator, bool translated);

// The run-time lookup: the translation of `text` while translated texts are
// shown and the catalogue holds it (upper-cased, exact); the catalogue's own
// line when its translation is blank; else `text` unchanged.
std::string TranslatorLookup(Ttranslator& translator, const std::string& text);

// Text helpers of the translator (bytes; ASCII letters only change case).
std::string LngUpperCase(std::string_view text);
// True when the text holds nothing above a blank (control bytes count as blank).
bool LngIsBlank(std::string_view text);
std::string LngCut(std::string_view text, size_t limit);

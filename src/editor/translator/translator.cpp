/*
 * Captures the text, geometry and font of the registered windows into a translator, applies either
 * the captured or the translated state back onto the controls, and looks up translated messages.
 * InitTranslator rebuilds Forms and Messages from scratch. Each entry records its component's
 * index, and ApplyTranslation later reaches the control again through that index, so a window's
 * component order must stay the same between the two calls. Messages are kept sorted by
 * upper-cased key, which the binary search in TranslatorLookup relies on.
 */
#include "editor/translator/translator.h"

#include <algorithm>

Ttranslator Translator;

// Only ASCII letters change; every other byte, including UTF-8 sequences, passes through, so keys
// compare without case only for ASCII.
std::string LngUpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

// Any byte at or below space counts as blank, control characters included. An empty string is
// blank too, since all_of over an empty range is true.
bool LngIsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// The limit counts bytes, so a UTF-8 character may be cut at the limit.
std::string LngCut(std::string_view text, size_t limit) {
  return std::string(text.substr(0, std::min(text.size(), limit)));
}

namespace {

// Lines of list controls are named "<component>.Items[<n>]", a memo's
// "<component>.Lines[<n>]".
std::string LineEntryName(const std::string& component, TEntryKind kind, size_t line) {
  const char* property = kind == TEntryKind::Memo ? ".Lines[" : ".Items[";
  return component + property + std::to_string(line) + "]";
}

// Entries for one component are pushed in the order caption, hint, list control, lines. An unnamed
// component gets no caption, hint, geometry or font, but its list kind is still checked.
void CaptureComponent(TFormInfo& form, TTranslatableComponent& component, int32_t index) {
  const std::string name = component.Name();
  const bool named = !name.empty();

  TEntryInfo base;
  base.ComponentIndex = index;
  base.HasGeometry = named && component.HasGeometry();
  if (base.HasGeometry) base.Captured = component.Geometry();
  base.HasFont = named && component.HasFont();
  if (base.HasFont) {
    base.Font = component.Font();
    base.Font.Name = LngCut(base.Font.Name, kLngFontNameMax);
  } else {
    // Entries without a font carry a one-space name with zero size and charset.
    base.Font = TFontInfo{" ", 0, 0};
  }
  base.CapturedFont = base.Font;

  // An entry that carries neither geometry nor font.
  const auto plain = [&] {
    TEntryInfo entry;
    entry.ComponentIndex = index;
    entry.Font = TFontInfo{" ", 0, 0};
    entry.CapturedFont = entry.Font;
    return entry;
  };

  if (named && component.HasCaption()) {
    const std::string caption = component.Caption();
    // Empty captions and the one-character caption "-" are not captured.
    if (!caption.empty() && caption != "-") {
      // The caption entry, like the list control entry, inherits base's geometry and font. Hint
      // and line entries use plain() and never move or restyle the control.
      TEntryInfo entry = base;
      entry.Kind = TEntryKind::Caption;
      entry.Name = LngCut(name + ".Caption", kLngEntryNameMax);
      entry.CapturedText = LngCut(caption, kLngTextMax);
      form.Entries.push_back(std::move(entry));
    }
  }
  if (named && component.HasHint()) {
    const std::string hint = component.Hint();
    if (!hint.empty()) {
      TEntryInfo entry = plain();
      entry.Kind = TEntryKind::Hint;
      entry.Name = LngCut(name + ".Hint", kLngEntryNameMax);
      entry.CapturedText = LngCut(hint, kLngTextMax);
      form.Entries.push_back(std::move(entry));
    }
  }
  const TEntryKind kind = component.ListKind();
  // Only kinds from ComboBox through StatusBar form a list; this depends on the declared order of
  // TEntryKind.
  if (kind < TEntryKind::ComboBox || kind > TEntryKind::StatusBar) return;

  // The control entry: the list's own position, size and font.
  TEntryInfo control = base;
  control.Kind = kind;
  control.Name = LngCut(name, kLngEntryNameMax);
  // The control entry always carries geometry and font. Its text is a single space, since the line
  // entries carry the words.
  control.HasGeometry = true;
  control.HasFont = true;
  control.CapturedText = " ";
  form.Entries.push_back(std::move(control));
  // A status bar contributes only its control entry; no text of it is captured.
  if (kind == TEntryKind::StatusBar) return;

  const std::vector<std::string> lines = component.Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    // Empty lines get no entry but keep their number, so ItemIndex still matches the control's
    // line numbering.
    if (lines[i].empty()) continue;
    TEntryInfo entry = plain();
    entry.Kind = kind;
    entry.ItemIndex = static_cast<int32_t>(i);
    entry.Name = LngCut(LineEntryName(name, kind, i), kLngEntryNameMax);
    entry.CapturedText = LngCut(lines[i], kLngTextMax);
    form.Entries.push_back(std::move(entry));
  }
}

// With translated false, the control gets back its captured text, geometry and font. With true, a
// blank translation falls back to the captured text, and the deltas are added to the captured
// geometry; for example, a captured Left of 40 with a delta of -8 sets Left to 32.
void ApplyEntry(TTranslatableComponent& component, const TEntryInfo& entry, bool translated) {
  const std::string& text =
      translated && !LngIsBlank(entry.TranslatedText) ? entry.TranslatedText : entry.CapturedText;
  if (entry.HasGeometry) {
    const std::array<int32_t, 4> deltas =
        translated ? entry.Deltas : std::array<int32_t, 4>{0, 0, 0, 0};
    // Deltas come from a file: the sums wrap around instead of overflowing.
    const auto add = [](int32_t a, int32_t b) {
      return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    };
    component.SetTop(add(entry.Captured.Top, deltas[0]));
    component.SetLeft(add(entry.Captured.Left, deltas[1]));
    component.SetWidth(add(entry.Captured.Width, deltas[2]));
    component.SetHeight(add(entry.Captured.Height, deltas[3]));
  }
  if (entry.HasFont) component.SetFont(translated ? entry.Font : entry.CapturedFont);
  switch (entry.Kind) {
    case TEntryKind::Caption:
      component.SetCaption(" ");
      component.SetCaption(text);
      break;
    case TEntryKind::Hint:
      component.SetHint(text);
      break;
    case TEntryKind::ComboBox:
    case TEntryKind::ListBox:
    case TEntryKind::Memo:
    case TEntryKind::CheckListBox:
    case TEntryKind::RadioGroup:
      if (entry.ItemIndex >= 0) {
        component.SetLine(entry.ItemIndex, text);
        // After a combo box item is rewritten, its first item is selected again.
        if (entry.Kind == TEntryKind::ComboBox) component.SelectFirstLine();
      }
      break;
    case TEntryKind::StatusBar:
      break;
  }
}

}  // namespace

// Null windows and components are skipped, as are components with a negative tag. The loop index
// j, not a count of captured components, becomes ComponentIndex. Blank messages are dropped, and
// stable_sort keeps duplicate keys in input order.
void InitTranslator(Ttranslator& translator, const std::vector<TTranslatableWindow*>& windows,
                    const std::vector<std::string>& messages) {
  translator.Forms.clear();
  for (TTranslatableWindow* window : windows) {
    if (window == nullptr) continue;
    TFormInfo form;
    form.Name = LngCut(window->Name(), kLngFormNameMax);
    form.Window = window;
    const int32_t count = window->ComponentCount();
    for (int32_t j = 0; j < count; ++j) {
      TTranslatableComponent* component = window->Component(j);
      if (component == nullptr || component->Tag() < 0) continue;
      CaptureComponent(form, *component, j);
    }
    translator.Forms.push_back(std::move(form));
  }

  translator.Messages.clear();
  // CurrentMessage points into the old Messages vector, so it is reset before that vector is
  // refilled.
  translator.CurrentMessage = nullptr;
  for (const std::string& line : messages) {
    if (LngIsBlank(line)) continue;
    TMessageInfo message;
    message.Key = LngUpperCase(line);
    message.EnglishText = LngCut(line, kLngTextMax);
    translator.Messages.push_back(std::move(message));
  }
  std::stable_sort(translator.Messages.begin(), translator.Messages.end(),
                   [](const TMessageInfo& a, const TMessageInfo& b) { return a.Key < b.Key; });
}

// Windows are taken in kTranslatedWindowNames order, and names the registry does not know are left
// out.
void InitTranslator(Ttranslator& translator, TTranslatableWindows& registry,
                    const std::vector<std::string>& messages) {
  std::vector<TTranslatableWindow*> windows;
  for (const char* name : kTranslatedWindowNames) {
    if (TTranslatableWindow* window = registry.FindWindow(name)) windows.push_back(window);
  }
  InitTranslator(translator, windows, messages);
}

void ApplyTranslation(Ttranslator& translator, bool translated) {
  // With no forms, Shown is left unchanged too.
  if (translator.Forms.empty()) return;
  for (TFormInfo& form : translator.Forms) {
    if (form.Window == nullptr) continue;
    for (const TEntryInfo& entry : form.Entries) {
      TTranslatableComponent* component = form.Window->Component(entry.ComponentIndex);
      if (component != nullptr) ApplyEntry(*component, entry, translated);
    }
  }
  translator.Shown = translated;
}

// Returns the text unchanged until a translation has been shown. For example, "file not found"
// becomes the key "FILE NOT FOUND". An exact match returns its translation, or its English text
// when the translation is blank; no match returns the input as is.
std::string TranslatorLookup(Ttranslator& translator, const std::string& text) {
  if (!translator.Shown) return text;
  const std::string key = LngUpperCase(text);
  const auto it = std::lower_bound(
      translator.Messages.begin(), translator.Messages.end(), key,
      [](const TMessageInfo& message, const std::string& k) { return message.Key < k; });
  if (it == translator.Messages.end() || it->Key != key) return text;
  // CurrentMessage records the last match and points into Messages, so it is valid only until
  // InitTranslator rebuilds them.
  translator.CurrentMessage = &*it;
  return LngIsBlank(it->TranslatedText) ? it->EnglishText : it->TranslatedText;
}

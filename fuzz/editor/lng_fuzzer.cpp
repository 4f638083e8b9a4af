// Language-file reader under arbitrary bytes: a refused file changes nothing,
// an accepted one applies and writes back into a file that reads again.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "editor/translator/lng_file.h"
#include "editor/translator/translator.h"

namespace {

// A component that keeps whatever the translator writes.
struct TFuzzComponent final : TTranslatableComponent {
  std::string name, caption, hint;
  bool control = false;
  TEntryKind kind = TEntryKind::Caption;
  TGeometry geometry{4, 8, 75, 25};
  TFontInfo font{"MS Sans Serif", 8, 1};
  std::vector<std::string> lines;

  std::string Name() const override { return name; }
  int32_t Tag() const override { return 0; }
  bool HasGeometry() const override { return control; }
  TGeometry Geometry() const override { return geometry; }
  void SetTop(int32_t v) override { geometry.Top = v; }
  void SetLeft(int32_t v) override { geometry.Left = v; }
  void SetWidth(int32_t v) override { geometry.Width = v; }
  void SetHeight(int32_t v) override { geometry.Height = v; }
  bool HasFont() const override { return control; }
  TFontInfo Font() const override { return font; }
  void SetFont(const TFontInfo& f) override { font = f; }
  bool HasCaption() const override { return true; }
  std::string Caption() const override { return caption; }
  void SetCaption(const std::string& t) override { caption = t; }
  bool HasHint() const override { return true; }
  std::string Hint() const override { return hint; }
  void SetHint(const std::string& t) override { hint = t; }
  TEntryKind ListKind() const override { return kind; }
  std::vector<std::string> Lines() const override { return lines; }
  void SetLine(int32_t i, const std::string& t) override {
    if (i >= 0 && static_cast<size_t>(i) < lines.size()) lines[static_cast<size_t>(i)] = t;
  }
  void SelectFirstLine() override {}
};

struct TFuzzWindow final : TTranslatableWindow {
  std::string name;
  std::vector<std::unique_ptr<TFuzzComponent>> parts;
  std::string Name() const override { return name; }
  int32_t ComponentCount() const override { return static_cast<int32_t>(parts.size()); }
  TTranslatableComponent* Component(int32_t i) override {
    return i >= 0 && static_cast<size_t>(i) < parts.size() ? parts[static_cast<size_t>(i)].get() : nullptr;
  }
  TFuzzComponent& Add(std::string n, std::string text, std::string tip, bool isControl) {
    parts.push_back(std::make_unique<TFuzzComponent>());
    TFuzzComponent& c = *parts.back();
    c.name = std::move(n);
    c.caption = std::move(text);
    c.hint = std::move(tip);
    c.control = isControl;
    return c;
  }
};

struct TFuzzWindows {
  TFuzzWindow main, config;
  TFuzzWindows() {
    main.name = "Main_Form";
    main.Add("Open1", "&Open Project", "Open a project", false);
    main.Add("SpeedButton45", "CENTER", "Center view", true);
    TFuzzComponent& combo = main.Add("ComboBox2", "", "", true);
    combo.kind = TEntryKind::ComboBox;
    combo.lines = {"Opaque", "Transparent", "Translucent"};
    config.name = "fConfig";
    config.Add("Label1", "Language file", "", true);
  }
  void Capture(Ttranslator& t) {
    InitTranslator(t, {&main, &config},
                   {"Language File not found!!", "Error loading Language File!!!", "Are you sure?"});
  }
};

std::string Snapshot(const Ttranslator& t) {
  std::string s = t.ApplicationId;
  for (const TFormInfo& form : t.Forms) {
    for (const TEntryInfo& e : form.Entries) {
      s += "|" + e.TranslatedText + "," + e.Font.Name + "," + std::to_string(e.Font.Size) + "," +
           std::to_string(e.Font.Charset);
      for (int32_t d : e.Deltas) s += "," + std::to_string(d);
    }
  }
  for (const TMessageInfo& m : t.Messages) s += "|" + m.TranslatedText;
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzWindows windows;
  Ttranslator translator;
  windows.Capture(translator);
  const std::string before = Snapshot(translator);

  const TLngStatus status = MergeLngBytes(translator, std::span<const uint8_t>(data, size));
  if (status != TLngStatus::Ok) {
    if (Snapshot(translator) != before || LngStatusMessage(status).empty()) std::abort();
    return 0;
  }
  ApplyTranslation(translator, true);
  TranslatorLookup(translator, "are you sure?");
  ApplyTranslation(translator, false);

  // What the program writes now must read back into a fresh capture.
  const std::vector<uint8_t> written = EncodeLngFile(translator);
  TFuzzWindows again;
  Ttranslator reread;
  again.Capture(reread);
  if (MergeLngBytes(reread, written) != TLngStatus::Ok) std::abort();
  if (Snapshot(reread) != Snapshot(translator)) std::abort();
  return 0;
}

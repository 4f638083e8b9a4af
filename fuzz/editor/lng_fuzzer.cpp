// Language-file reader under arbitrary bytes: a refused file changes nothing,
// an accepted one applies and writes back into a file that reads again.
#include <cstdint>
#include <cstdlib>

#include "editor/translator/lng_file.h"
#include "editor/translator/translator.h"
// The in-memory windows of the translator tests.
#include "../../tests/editor/translator/fake_windows.h"
#include "../../tests/editor/translator/translator_state.h"

namespace {

struct TFuzzWindows {
  TFakeWindow main{"Main_Form"};
  TFakeWindow config{"fConfig"};
  TFuzzWindows() {
    main.AddMenuItem("Open1", "&Open Project", "Open a project");
    main.AddButton("SpeedButton45", "CENTER", "Center view", {4, 8, 75, 25});
    main.AddList("ComboBox2", TEntryKind::ComboBox, {"Opaque", "Transparent", "Translucent"});
    config.AddButton("Label1", "Language file", "", {4, 8, 75, 25});
  }
  void Capture(Ttranslator& t) {
    InitTranslator(t, {&main, &config},
                   {"Language File not found!!", "Error loading Language File!!!", "Are you sure?"});
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzWindows windows;
  Ttranslator translator;
  windows.Capture(translator);
  const std::string before = TranslatorState(translator);

  const TLngStatus status = MergeLngBytes(translator, std::span<const uint8_t>(data, size));
  if (status != TLngStatus::Ok) {
    if (TranslatorState(translator) != before || LngStatusMessage(status).empty()) std::abort();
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
  if (TranslatorState(reread) != TranslatorState(translator)) std::abort();
  return 0;
}

// Every value a language file may change in a translator, as one string, for
// "nothing changed" checks.
#pragma once

#include <string>

#include "editor/translator/translator.h"

inline std::string TranslatorState(const Ttranslator& t) {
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

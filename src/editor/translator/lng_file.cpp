/*
 * Reads and writes the translator's language file: a signature, a version byte, a fixed-width
 * application id, then each captured form's entries and the message translations, all as
 * little-endian fields and length-prefixed strings. Encoding writes the in-memory captured entries
 * as they are. Merging parses the whole byte buffer into pending changes and touches the
 * translator only when every record read cleanly, so a truncated or mismatched file leaves the
 * current translation unchanged. The load functions wrap the merge with file reading, status
 * messages through the prompt hooks and, finally, applying the translation.
 */
#include "editor/translator/lng_file.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <new>
#include <optional>
#include <system_error>

#include "platform/file/safefile.h"

namespace {

constexpr uint8_t kLngVersion = 1;
constexpr char kLngSignature[] = "Korvane LNG";
constexpr size_t kLngSignatureLength = sizeof(kLngSignature) - 1;
// Lookup keys are form name plus entry name cut to this length, cut the same way both when the map
// is built and when a file entry is looked up.
constexpr size_t kLookupKeyMax = 192;

// Little-endian writer of the file's fields.
class TLngWriter {
 public:
  void Byte(uint8_t value) { bytes_.push_back(value); }
  // Low byte first: 258 is written as 2, then 1.
  void Word(uint16_t value) {
    Byte(static_cast<uint8_t>(value));
    Byte(static_cast<uint8_t>(value >> 8));
  }
  void Int32(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(v >> shift));
  }
  // A length byte and the characters, cut to the field's limit.
  void String(const std::string& text, size_t limit) {
    // Text longer than the limit is cut, and the length byte holds the cut length, so a later
    // String read stays aligned.
    const size_t length = std::min(text.size(), limit);
    Byte(static_cast<uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<ptrdiff_t>(length));
  }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

// Little-endian reader that never reads past the end: once a read fails,
// every later read fails too.
class TLngReader {
 public:
  explicit TLngReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool Ok() const { return ok_; }
  bool Take(size_t count, std::span<const uint8_t>& out) {
    // Comparing against the bytes left, rather than adding count to pos_, cannot overflow; pos_
    // never passes the size, so the subtraction cannot wrap either.
    if (!ok_ || bytes_.size() - pos_ < count) {
      ok_ = false;
      return false;
    }
    out = bytes_.subspan(pos_, count);
    pos_ += count;
    return true;
  }
  uint8_t Byte() {
    std::span<const uint8_t> b;
    return Take(1, b) ? b[0] : 0;
  }
  uint16_t Word() {
    std::span<const uint8_t> b;
    return Take(2, b) ? static_cast<uint16_t>(b[0] | (b[1] << 8)) : 0;
  }
  int32_t Int32() {
    std::span<const uint8_t> b;
    if (!Take(4, b)) return 0;
    const uint32_t v = uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) |
                       (uint32_t{b[3]} << 24);
    return static_cast<int32_t>(v);
  }
  // A length byte and its characters; the stored value is cut to the limit.
  std::string String(size_t limit) {
    const uint8_t length = Byte();
    std::span<const uint8_t> b;
    // The stored bytes are always consumed in full and only the kept part is cut to the limit, so
    // the next field is read at the right offset.
    if (!Take(length, b)) return {};
    return std::string(b.begin(), b.begin() + static_cast<ptrdiff_t>(std::min<size_t>(length, limit)));
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// A translation read from the file, held until the whole file has been read.
struct TPendingEntry {
  TEntryInfo* Target;
  std::string TranslatedText;
  std::array<int32_t, 4> Deltas;
  TFontInfo Font;
};

struct TPendingMessage {
  TMessageInfo* Target;
  std::string TranslatedText;
};

// Binary search: Messages must be sorted by Key in ascending order for a present key to be found.
TMessageInfo* FindMessage(Ttranslator& translator, const std::string& key) {
  auto it = std::lower_bound(
      translator.Messages.begin(), translator.Messages.end(), key,
      [](const TMessageInfo& message, const std::string& k) { return message.Key < k; });
  return it != translator.Messages.end() && it->Key == key ? &*it : nullptr;
}

}  // namespace

// Ok, NoForms and Unreadable give an empty string, which LoadLngFile takes as nothing to show.
std::string LngStatusMessage(TLngStatus status) {
  switch (status) {
    case TLngStatus::BadSignature:
    case TLngStatus::Malformed:
      return "Invalid LNG File format";
    case TLngStatus::BadVersion:
      return "Invalid LNG version number";
    case TLngStatus::WrongApplication:
      return "Wrong LNG file for this Application";
    case TLngStatus::Unreadable:
    case TLngStatus::Ok:
    case TLngStatus::NoForms:
      break;
  }
  return {};
}

std::vector<uint8_t> EncodeLngFile(const Ttranslator& translator) {
  // With no captured forms there is nothing to write, and the result is an empty buffer.
  if (translator.Forms.empty()) return {};
  TLngWriter out;
  out.String(kLngSignature, kLngSignatureLength);
  out.Byte(kLngVersion);
  out.String(translator.ApplicationId, kLngAppIdMax);
  // The id field always has the width kLngAppIdMax after its length byte, padded with zero bytes,
  // because MergeLngBytes reads it as one fixed block.
  for (size_t i = std::min(translator.ApplicationId.size(), kLngAppIdMax); i < kLngAppIdMax; ++i) {
    out.Byte(0);
  }
  out.Byte(static_cast<uint8_t>(translator.Forms.size()));
  for (const TFormInfo& form : translator.Forms) {
    out.String(form.Name, kLngFormNameMax);
    out.Word(static_cast<uint16_t>(form.Entries.size()));
    // Entries in ascending byte order of their upper-cased captured text.
    std::vector<std::pair<std::string, const TEntryInfo*>> sorted;
    sorted.reserve(form.Entries.size());
    for (const TEntryInfo& entry : form.Entries) {
      sorted.emplace_back(LngUpperCase(entry.CapturedText), &entry);
    }
    // A stable sort keeps entries with equal upper-cased text in their captured order, so saving
    // the same data twice gives the same bytes.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, entry] : sorted) {
      out.String(entry->Name, kLngEntryNameMax);
      out.String(entry->CapturedText, kLngTextMax);
      out.String(entry->TranslatedText, kLngTextMax);
      out.Byte(static_cast<uint8_t>(entry->Kind));
      out.Byte(entry->HasGeometry ? 1 : 0);
      out.Byte(entry->HasFont ? 1 : 0);
      out.Int32(entry->Captured.Top);
      out.Int32(entry->Captured.Left);
      out.Int32(entry->Captured.Width);
      out.Int32(entry->Captured.Height);
      for (int32_t delta : entry->Deltas) out.Int32(delta);
      out.String(entry->Font.Name, kLngFontNameMax);
      out.Int32(entry->Font.Size);
      out.Byte(entry->Font.Charset);
    }
  }
  out.Int32(static_cast<int32_t>(translator.Messages.size()));
  for (const TMessageInfo& message : translator.Messages) {
    out.String(message.EnglishText, kLngTextMax);
    out.String(message.TranslatedText, kLngTextMax);
  }
  return out.Take();
}

// Reads in two passes: parse first into pending lists, then assign. Entries are matched by form
// and entry name and messages by their upper-cased English text; records that match nothing are
// skipped. A failed read anywhere returns Malformed before any field of the translator changes.
TLngStatus MergeLngBytes(Ttranslator& translator, std::span<const uint8_t> bytes) {
  if (translator.Forms.empty()) return TLngStatus::NoForms;
  TLngReader in(bytes);

  std::span<const uint8_t> signature;
  // The signature is checked as a whole block: its length byte must equal the signature length and
  // the characters must match exactly.
  if (!in.Take(1 + kLngSignatureLength, signature) || signature[0] != kLngSignatureLength ||
      !std::equal(signature.begin() + 1, signature.end(), kLngSignature)) {
    return TLngStatus::BadSignature;
  }
  const uint8_t version = in.Byte();
  if (!in.Ok()) return TLngStatus::Malformed;
  if (version != kLngVersion) return TLngStatus::BadVersion;

  std::span<const uint8_t> idField;
  if (!in.Take(1 + kLngAppIdMax, idField)) return TLngStatus::Malformed;
  // A length byte larger than the field would read past the id block, so the file is rejected.
  if (idField[0] > kLngAppIdMax) return TLngStatus::Malformed;
  const std::string fileId(idField.begin() + 1, idField.begin() + 1 + idField[0]);
  // A translator with no application id yet accepts any file and takes over the file's id after a
  // successful merge.
  if (!translator.ApplicationId.empty() && fileId != translator.ApplicationId) {
    return TLngStatus::WrongApplication;
  }

  // Every captured entry under its window name and entry name.
  std::map<std::string, TEntryInfo*> entries;
  for (TFormInfo& form : translator.Forms) {
    for (TEntryInfo& entry : form.Entries) {
      // emplace keeps the first entry when two form and entry names cut to the same key.
      entries.emplace(LngCut(form.Name + entry.Name, kLookupKeyMax), &entry);
    }
  }

  // Read the whole file first; counts are only trusted as far as the bytes
  // really hold the records they announce.
  std::vector<TPendingEntry> pendingEntries;
  const uint8_t formCount = in.Byte();
  for (unsigned f = 0; f < formCount && in.Ok(); ++f) {
    const std::string formName = in.String(kLngFormNameMax);
    const uint16_t entryCount = in.Word();
    for (unsigned e = 0; e < entryCount && in.Ok(); ++e) {
      const std::string name = in.String(kLngEntryNameMax);
      in.String(kLngTextMax);  // captured text: the program's own wins
      TPendingEntry pending{};
      pending.TranslatedText = in.String(kLngTextMax);
      in.Byte();  // kind
      in.Byte();  // has geometry
      in.Byte();  // has font
      // The geometry and flags the file stored are skipped; only the deltas and the font are taken
      // from the file.
      for (int k = 0; k < 4; ++k) in.Int32();  // position and size
      for (int32_t& delta : pending.Deltas) delta = in.Int32();
      pending.Font.Name = in.String(kLngFontNameMax);
      pending.Font.Size = in.Int32();
      pending.Font.Charset = in.Byte();
      const auto found = entries.find(LngCut(formName + name, kLookupKeyMax));
      // in.Ok() is checked after the whole record, so a record cut off by the end of the file is
      // never queued.
      if (in.Ok() && found != entries.end()) {
        pending.Target = found->second;
        pendingEntries.push_back(std::move(pending));
      }
    }
  }
  std::vector<TPendingMessage> pendingMessages;
  const int32_t messageCount = in.Int32();
  // The message count is read even when every form was read, and a negative count marks the file
  // as malformed.
  if (!in.Ok() || messageCount < 0) return TLngStatus::Malformed;
  for (int32_t m = 0; m < messageCount && in.Ok(); ++m) {
    const std::string english = in.String(kLngTextMax);
    std::string translated = in.String(kLngTextMax);
    TMessageInfo* target = FindMessage(translator, LngUpperCase(english));
    if (in.Ok() && target != nullptr) {
      pendingMessages.push_back(TPendingMessage{target, std::move(translated)});
    }
  }
  if (!in.Ok()) return TLngStatus::Malformed;

  // From here on nothing can fail, so the changes are written all together or not at all.
  translator.ApplicationId = fileId;
  for (TPendingEntry& pending : pendingEntries) {
    pending.Target->TranslatedText = std::move(pending.TranslatedText);
    pending.Target->Deltas = pending.Deltas;
    pending.Target->Font = std::move(pending.Font);
  }
  for (TPendingMessage& pending : pendingMessages) {
    pending.Target->TranslatedText = std::move(pending.TranslatedText);
  }
  return TLngStatus::Ok;
}

bool SaveLngFile(const Ttranslator& translator, const std::string& fileName, std::string* error) {
  if (translator.Forms.empty()) return true;
  // The whole file is encoded first and handed over in one replace call; on failure the reason
  // goes to error.
  return SafeReplaceFile(fileName, EncodeLngFile(translator), error);
}

namespace {

// The whole file; nothing when it cannot be opened or read (a folder, no
// read access, a read error) or is too large to hold.
std::optional<std::vector<uint8_t>> ReadLngBytes(const std::string& fileName) {
  std::vector<uint8_t> bytes;
  try {
    if (!ReadWholeFile(fileName, bytes)) return std::nullopt;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  return bytes;
}

void Tell(const std::function<void(const std::string&)>& sink, const std::string& text) {
  if (sink) sink(text);
}

}  // namespace

bool LoadLngFile(Ttranslator& translator, const std::string& fileName,
                 const TTranslatorPrompts& prompts) {
  if (translator.Forms.empty()) return false;
  const std::optional<std::vector<uint8_t>> bytes = ReadLngBytes(fileName);
  if (!bytes) {
    // A file that could not be read is reported here and never reaches MergeLngBytes.
    Tell(prompts.PlainMessage, "Cannot open file " + fileName);
    return false;
  }
  const TLngStatus status = MergeLngBytes(translator, *bytes);
  if (status == TLngStatus::Ok) return true;
  const std::string message = LngStatusMessage(status);
  if (!message.empty()) Tell(prompts.PlainMessage, message);
  return false;
}

bool LoadLanguageFile(Ttranslator& translator, const std::string& fileName,
                      const TTranslatorPrompts& prompts) {
  std::error_code ec;
  // A missing path or a folder is reported before reading starts; the error code form keeps the
  // filesystem call from throwing.
  if (!std::filesystem::is_regular_file(fileName, ec)) {
    Tell(prompts.ShowMessageT, "Language File not found!!");
    return false;
  }
  if (!LoadLngFile(translator, fileName, prompts)) {
    Tell(prompts.ShowMessageT, "Error loading Language File!!!");
    return false;
  }
  // The translation is applied to the windows only after a successful merge.
  ApplyTranslation(translator, true);
  return true;
}

bool CreateNewLngFile(const Ttranslator& translator, const std::string& fileName,
                      const TTranslatorPrompts& prompts) {
  std::string error;
  // With no captured forms SaveLngFile succeeds without writing, so nothing is reported.
  if (SaveLngFile(translator, fileName, &error)) return true;
  Tell(prompts.PlainMessage, error);
  return false;
}

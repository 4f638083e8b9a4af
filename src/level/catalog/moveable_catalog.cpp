/*
 * Fills the 600-entry moveable table from a catalogue XML document for one game. Loading starts
 * from a file or an in-memory text, and ScanCatalog first resets every entry to its defaults, then
 * walks the parser's tags while tracking depth. It looks for the `game` element whose first
 * attribute matches the game name, then for that element's `moveables` child, and reads each empty
 * tag inside it as one entry through ReadEntry. Lookups accept only ids 0..599, and
 * CatalogBodyEntry follows a single USE_BODY_FROM link.
 */
#include "level/catalog/moveable_catalog.h"

#include <charconv>
#include <filesystem>
#include <limits>
#include <optional>

#include "level/level.h"
#include "platform/xml/xml_parser.h"

TMoveableCatalog MoveableCatalog;

std::string_view CatalogGameName(int32_t versionCode) {
  switch (versionCode) {
    case 1:
    case 2:
      return "TR1";
    case 3:
    case 4:
      return "TR2";
    case 5:
      return "TR3";
    case 6:
      return "TR4";
    case 7:
      return "TRC";
    default:
      return {};
  }
}

void PresetMoveableCatalog(TMoveableCatalog& table) {
  for (int32_t i = 0; i < kMoveableCatalogSize; ++i) {
    tmovable_record& entry = table[static_cast<size_t>(i)];
    entry.Name = "Moveable Id#" + std::to_string(i);
    entry.ID2 = -1;
    entry.USE_BODY_FROM = -1;
    entry.Y_ADJUST = 0.0f;
    entry.LevelMoveable = 1;
  }
}

tmovable_record* CatalogEntry(TMoveableCatalog& table, int64_t objectId) {
  if (objectId < 0 || objectId >= kMoveableCatalogSize) return nullptr;
  return &table[static_cast<size_t>(objectId)];
}

const tmovable_record* CatalogEntry(const TMoveableCatalog& table, int64_t objectId) {
  if (objectId < 0 || objectId >= kMoveableCatalogSize) return nullptr;
  return &table[static_cast<size_t>(objectId)];
}

const tmovable_record* CatalogBodyEntry(const TMoveableCatalog& table, int64_t objectId) {
  const tmovable_record* entry = CatalogEntry(table, objectId);
  // Only one link is followed. If 5 names body 7 and 7 names body 9, the entry for 5 resolves to
  // 7, not 9.
  if (entry == nullptr || entry->USE_BODY_FROM == -1) return entry;
  const tmovable_record* body = CatalogEntry(table, entry->USE_BODY_FROM);
  return body != nullptr ? body : entry;
}

void SetCatalogLevelMoveables(TMoveableCatalog& table, const Ttrlevel& level) {
  for (size_t i = 0; i < level.Moveables.size(); ++i) {
    if (tmovable_record* entry = CatalogEntry(table, level.Moveables[i].ObjectId)) {
      // When two level moveables share an object id, the later index wins. Ids with no level
      // moveable keep the preset value 1.
      entry->LevelMoveable = static_cast<uint16_t>(i);
    }
  }
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// An integer as the run-time library reads one: leading blanks, a sign, and
// decimal digits or a hexadecimal number after "$" or "0x".
std::optional<int32_t> ParseInteger(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
    negative = text[pos] == '-';
    ++pos;
  }
  int base = 10;
  // A "$" prefix selects base 16 at once, so "$1F" reads as 31.
  if (pos < text.size() && text[pos] == '$') {
    base = 16;
    ++pos;
  } else if (text.size() - pos > 2 && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
    base = 16;
    pos += 2;
  }
  const std::string_view digits = text.substr(pos);
  // from_chars would take a '-' after the sign already consumed, so "--5" and "-+5" are refused
  // here.
  if (digits.empty() || digits.front() == '-' || digits.front() == '+') return std::nullopt;
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (negative) value = -value;
  // Hex text up to 32 bits wraps into the signed range, so "$80000000" gives INT32_MIN. A negated
  // hex value such as "-$1" takes the ordinary path below.
  if (base == 16 && !negative && value > std::numeric_limits<int32_t>::max() &&
      value <= std::numeric_limits<uint32_t>::max()) {
    return static_cast<int32_t>(static_cast<uint32_t>(value));  // $FFFFFFFF is -1
  }
  // Any other value outside int32 fails, so decimal "4294967295" is refused even though
  // "$FFFFFFFF" is accepted.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

// A decimal number with "." as separator, blanks allowed around it.
std::optional<float> ParseNumber(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Requiring a digit or '.' here stops from_chars from accepting "inf" or "nan", or a second
  // sign.
  if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) {
    return std::nullopt;
  }
  double value = 0.0;
  const auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // The sign was removed above, so only the upper bound needs checking before narrowing to float.
  if (value > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(negative ? -value : value);
}

std::string UpperAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

// One entry's attributes; false with the message on a value that is not a
// number.
bool ReadEntry(TMoveableCatalog& table, const std::vector<TXmlAttribute>& attributes,
               std::string& error) {
  // These defaults stand for attributes the tag does not give. A missing ID leaves -1, which
  // CatalogEntry rejects, so the tag is skipped.
  int32_t id = -1;
  std::string name = "none";
  int32_t body = -1;
  int32_t id2 = -1;
  float x = 0.0f, y = 0.0f, z = 0.0f, rx = 0.0f, ry = 0.0f, rz = 0.0f;
  int32_t ai = 0;

  const auto integer = [&](const TXmlAttribute& a, int32_t& out) {
    const std::optional<int32_t> v = ParseInteger(a.Value);
    if (!v) error = "'" + a.Value + "' is not a valid integer value";
    else out = *v;
    return v.has_value();
  };
  const auto number = [&](const TXmlAttribute& a, float& out) {
    const std::optional<float> v = ParseNumber(a.Value);
    if (!v) error = "'" + a.Value + "' is not a valid floating point value";
    else out = *v;
    return v.has_value();
  };

  // Names are matched case-insensitively and unknown names are ignored. A repeated attribute
  // overwrites the earlier one.
  for (const TXmlAttribute& a : attributes) {
    const std::string key = UpperAscii(a.Name);
    bool ok = true;
    if (key == "ID") ok = integer(a, id);
    else if (key == "NAME") name = a.Value;
    else if (key == "USE_BODY_FROM") ok = integer(a, body);
    else if (key == "ID2") ok = integer(a, id2);
    else if (key == "X_ADJUST") ok = number(a, x);
    else if (key == "Y_ADJUST") ok = number(a, y);
    else if (key == "Z_ADJUST") ok = number(a, z);
    else if (key == "RX_ADJUST") ok = number(a, rx);
    else if (key == "RY_ADJUST") ok = number(a, ry);
    else if (key == "RZ_ADJUST") ok = number(a, rz);
    else if (key == "AI") ok = integer(a, ai);
    if (!ok) return false;
  }

  tmovable_record* entry = CatalogEntry(table, id);
  // An id outside 0..599 drops just this tag; the scan goes on.
  if (entry == nullptr) return true;
  // "none" and -1 act as "keep the preset", so a literal NAME="none" also keeps the default name.
  // The adjustments and AI are always written, so absent ones become 0.
  if (name != "none") entry->Name = name;
  if (body != -1) entry->USE_BODY_FROM = body;
  if (id2 != -1) entry->ID2 = id2;
  entry->X_ADJUST = x;
  entry->Y_ADJUST = y;
  entry->Z_ADJUST = z;
  entry->RX_ADJUST = rx;
  entry->RY_ADJUST = ry;
  entry->RZ_ADJUST = rz;
  entry->AI = static_cast<uint16_t>(ai);
  return true;
}

TCatalogReadResult ScanCatalog(TMoveableCatalog& table, TXmlParser& parser, int32_t versionCode) {
  TCatalogReadResult result;
  result.FileFound = true;
  const std::string_view game = CatalogGameName(versionCode);
  // Presetting before the scan makes each load start from defaults, even when the document has no
  // section for this game.
  PresetMoveableCatalog(table);

  int depth = 0;
  bool inGame = false;
  bool inMoveables = false;
  parser.StartScan();
  while (parser.Scan()) {
    switch (parser.CurPartType()) {
      case TXmlPartType::StartTag: {
        const auto& attributes = parser.CurAttr();
        // Depth 1 means a child of the root. Only the first attribute's value is compared,
        // whatever its name, and an unknown version code never matches.
        if (depth == 1 && parser.CurName() == "game" && !game.empty() && !attributes.empty() &&
            attributes.front().Value == game) {
          inGame = true;
        }
        // `moveables` counts only as a direct child of the matched game element.
        if (inGame && depth == 2 && parser.CurName() == "moveables") inMoveables = true;
        ++depth;
        break;
      }
      case TXmlPartType::EmptyTag:
        // Only self-closing tags are entries; a start tag inside `moveables` merely deepens the
        // depth. On a bad value the result keeps FileFound true and Complete false, and the
        // entries read before it remain.
        if (inMoveables && !ReadEntry(table, parser.CurAttr(), result.Error)) return result;
        break;
      case TXmlPartType::EndTag:
        --depth;
        if (depth == 1) inGame = false;
        // The `moveables` end tag brings depth back to 2. Reading stops there, so any later
        // sections of the document are never scanned.
        if (depth == 2 && inMoveables) {
          result.Complete = true;
          return result;
        }
        break;
      default:
        break;
    }
  }
  // A document with no matching section still ends Complete when the parser reports no failure.
  if (parser.Failed()) {
    result.Error = parser.Error();
  } else {
    result.Complete = true;
  }
  return result;
}

}  // namespace

TCatalogReadResult LoadMoveableCatalog(TMoveableCatalog& table, const std::string& fileName,
                                       int32_t versionCode) {
  std::error_code ec;
  // A missing or unreadable file returns the default result (FileFound false) before
  // PresetMoveableCatalog runs, so the table keeps its earlier contents.
  if (!std::filesystem::is_regular_file(fileName, ec)) return {};
  TXmlParser parser;
  if (!parser.LoadFromFile(fileName)) return {};
  return ScanCatalog(table, parser, versionCode);
}

TCatalogReadResult LoadMoveableCatalogFromText(TMoveableCatalog& table, std::string_view xml,
                                               int32_t versionCode) {
  TXmlParser parser;
  parser.LoadFromBuffer(std::string(xml));
  return ScanCatalog(table, parser, versionCode);
}

// The text fields of the room filter and the rooms it names.
#include <algorithm>
#include <cctype>
#include <cstdint>

#include "scene/scene.h"

namespace {

// A field read as a whole number: blanks around it are ignored, anything else
// that is not a number gives 0. Values beyond the int range saturate, so a
// huge number stays out of every room range instead of wrapping.
int64_t FieldNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return 0;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    if (value < INT32_MAX) value = value * 10 + (c - '0');
  }
  value = std::min<int64_t>(value, INT32_MAX);
  return negative ? -value : value;
}

bool IsAll(std::string_view filter) {
  if (filter.size() != 4) return false;
  static constexpr char kAll[] = "ALL,";
  for (size_t i = 0; i < 4; ++i)
    if (std::toupper(static_cast<unsigned char>(filter[i])) != kAll[i]) return false;
  return true;
}

template <typename Visit>
void ForEachField(std::string_view filter, Visit visit) {
  const int fields = CountFields(filter, ",");
  for (int n = 1; n <= fields; ++n) visit(GetField(filter, ",", n));
}

}  // namespace

int CountFields(std::string_view text, std::string_view delimiter) {
  if (delimiter.empty()) return 0;
  int count = 0;
  for (size_t at = text.find(delimiter); at != std::string_view::npos; at = text.find(delimiter, at + delimiter.size()))
    ++count;
  return count == 0 ? 0 : count + 1;
}

std::string GetField(std::string_view text, std::string_view delimiter, int n) {
  if (delimiter.empty()) return std::string(text);
  const size_t first = text.find(delimiter);
  if (first == std::string_view::npos) return std::string(text);
  if (n < 2) return std::string(text.substr(0, first));
  size_t begin = first + delimiter.size();
  for (int k = 2; k < n; ++k) {
    const size_t next = text.find(delimiter, begin);
    if (next == std::string_view::npos) break;
    begin = next + delimiter.size();
  }
  const size_t end = text.find(delimiter, begin);
  return std::string(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
}

std::vector<int> tr_scene::FilterRooms(std::string_view filter, int roomCount, int current, int neighbour) {
  std::vector<int> rooms;
  auto add = [&](int64_t r) {
    if (r >= 1 && r <= roomCount && r != current && r != neighbour) rooms.push_back(static_cast<int>(r));
  };
  if (IsAll(filter)) {
    for (int r = 1; r <= roomCount; ++r) add(r);
    return rooms;
  }
  ForEachField(filter, [&](const std::string& field) {
    if (CountFields(field, "-") == 0) {
      add(FieldNumber(field));
      return;
    }
    // A range, both ends included, clamped to the rooms that exist; a
    // reversed range names nothing.
    const int64_t low = std::max<int64_t>(FieldNumber(GetField(field, "-", 1)), 1);
    const int64_t high = std::min<int64_t>(FieldNumber(GetField(field, "-", 2)), roomCount);
    for (int64_t r = low; r <= high; ++r) add(r);
  });
  return rooms;
}

std::vector<int> tr_scene::FilterObjectRooms(std::string_view filter, int roomCount, int current,
                                             int neighbour) {
  if (IsAll(filter)) return FilterRooms(filter, roomCount, current, neighbour);
  std::vector<int> rooms;
  ForEachField(filter, [&](const std::string& field) {
    const int64_t r = FieldNumber(field);
    if (r >= 1 && r <= roomCount && r != current && r != neighbour) rooms.push_back(static_cast<int>(r));
  });
  return rooms;
}

/*
 * Keeps name/value entries in a vector sorted by byte order of the names. Add finds the place by
 * binary search and inserts there until a name repeats. From then on every Add appends and reruns
 * QuickSort over the whole vector. Find and IsShared binary-search with the same Compare. Clear
 * empties the vector and drops the flag, so adds go back to plain insertion.
 */
#include "builder/sorted_names.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Names compare as unsigned bytes, a proper prefix first (std::string_view's
// ordering through char_traits<char>::compare, which is memcmp).
int Compare(std::string_view a, std::string_view b) {
  const int c = a.compare(b);
  // Folds any sign of compare into -1, 0 or 1, so callers only test against zero.
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

void TSortedNames::Add(std::string name, uint32_t value) {
  // With all names distinct, lower_bound lands on the first entry not below the new name. For
  // example, adding "b" to a, c inserts before c. Adding "c" again finds an equal name, sets the
  // flag and falls through to append and sort.
  if (!has_equal_names_) {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), name,
                               [](const Entry& e, const std::string& n) { return Compare(e.Name, n) < 0; });
    if (at == entries_.end() || at->Name != name) {
      entries_.insert(at, Entry{std::move(name), value});
      return;
    }
    has_equal_names_ = true;
  }
  entries_.push_back(Entry{std::move(name), value});
  // The vector was just pushed to, so right is at least 0.
  QuickSort(0, static_cast<int32_t>(entries_.size()) - 1);
}

// The named-block list's quicksort, step for step: pivot in the middle,
// both cursors stop on names equal to it and swap them.
void TSortedNames::QuickSort(int32_t left, int32_t right) {
  int32_t i = 0;
  do {
    i = left;
    int32_t j = right;
    // The pivot is copied, because the swaps below can move the entry at the middle index
    // mid-partition.
    const std::string pivot = entries_[static_cast<std::size_t>((left + right) / 2)].Name;
    do {
      while (Compare(entries_[static_cast<std::size_t>(i)].Name, pivot) < 0) ++i;
      while (Compare(entries_[static_cast<std::size_t>(j)].Name, pivot) > 0) --j;
      if (i <= j) {
        std::swap(entries_[static_cast<std::size_t>(i)], entries_[static_cast<std::size_t>(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    // Recurses only on the left part and loops on the right part by moving left to i.
    if (left < j) QuickSort(left, j);
    left = i;
  } while (i < right);
}

const uint32_t* TSortedNames::Find(std::string_view name) const {
  auto at = std::lower_bound(entries_.begin(), entries_.end(), name,
                             [](const Entry& e, std::string_view n) { return Compare(e.Name, n) < 0; });
  // After sorting, equal names are adjacent, so lower_bound gives the first of them.
  if (at == entries_.end() || at->Name != name) return nullptr;
  return &at->Value;
}

bool TSortedNames::IsShared(std::string_view name) const {
  // Without the flag no two entries can share a name.
  if (!has_equal_names_) return false;
  auto at = std::lower_bound(entries_.begin(), entries_.end(), name,
                             [](const Entry& e, std::string_view n) { return Compare(e.Name, n) < 0; });
  return at != entries_.end() && at->Name == name && std::next(at) != entries_.end() &&
         std::next(at)->Name == name;
}

void TSortedNames::Clear() {
  entries_.clear();
  has_equal_names_ = false;
}

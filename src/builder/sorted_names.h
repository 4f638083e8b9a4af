// A list of names with a number filed under each, kept in exactly the order a
// Tlistmem with auto-sort on reaches when it is only ever added to: after
// every add the whole list is sorted again by the list's quicksort, so equal
// names end in the order that algorithm leaves them, and a lookup finds the
// first of equal names in that order.
//
// While all names differ the sorted order is the only order any sort can
// reach, so an add is a plain insertion at its sorted place. Only once the
// list holds two equal names does every add run the quicksort over the whole
// list again, as the named-block list would.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TSortedNames {
 public:
  struct Entry {
    std::string Name;
    uint32_t Value = 0;
  };

  void Add(std::string name, uint32_t value);
  // The value filed under the first entry named `name`; nullptr when none.
  const uint32_t* Find(std::string_view name) const;
  // Whether two or more entries carry this name (their order is the
  // quicksort's and may change with every later add).
  bool IsShared(std::string_view name) const;
  void Clear();

  std::size_t Count() const { return entries_.size(); }
  const std::vector<Entry>& Entries() const { return entries_; }
  bool HasEqualNames() const { return has_equal_names_; }

 private:
  void QuickSort(int32_t left, int32_t right);

  std::vector<Entry> entries_;
  bool has_equal_names_ = false;
};

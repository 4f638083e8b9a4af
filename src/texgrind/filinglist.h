// The name-sorted list the repacker files its records in.
//
// The repacker keeps its lists sorted by name after every addition. Kept as a
// plain auto-sorted Tlistmem that costs a whole sort per addition; where every
// name is unique (as in all three filing lists) keeping the nodes in a search
// tree by name gives the very same order, so the default mode does that and
// hands over an equal Tlistmem at the end. The auto-sorting mode stays
// available as the reference the fast mode is compared with.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/listmem.h"

enum class TFilingMode {
  SortedInsert,  // each new (unique) name inserted at its place
  AutoSort,      // Tlistmem with auto-sort on: sorted again after every add
};

class TFilingList {
 public:
  explicit TFilingList(TFilingMode mode);

  TFilingMode Mode() const { return mode_; }
  int32_t Count() const;

  // The block filed under the name; null when there is none.
  void* Find(std::string_view name) const;
  template <class T>
  T* FindAs(std::string_view name) const { return static_cast<T*>(Find(name)); }

  // Files a block under a name that the list does not hold yet.
  void Add(std::string name, TBlock block);
  template <class T>
  T* Add(std::string name, std::unique_ptr<T> object) {
    T* raw = object.get();
    Add(std::move(name), TBlock::Own(std::move(object)));
    return raw;
  }

  // The block in position i of the name order.
  void* At(int32_t i) const;
  template <class T>
  T* AtAs(int32_t i) const { return static_cast<T*>(At(i)); }
  const std::string& NameAt(int32_t i) const;

  // Ends filing: the nodes in name order as one Tlistmem (auto-sort off, no
  // empty slots). The filing list is empty afterwards.
  std::unique_ptr<Tlistmem> Release();

  void Clear();

 private:
  TFilingMode mode_;
  // SortedInsert: the nodes in name order, and (built when asked for) their
  // positions.
  // (std::string compares as unsigned bytes, as Tlistmem does.)
  std::map<std::string, TBlock, std::less<>> nodes_;
  mutable std::vector<std::pair<const std::string*, void*>> positions_;
  mutable bool positions_stale_ = false;
  void UpdatePositions() const;
  // AutoSort: the reference list.
  std::unique_ptr<Tlistmem> list_;
};

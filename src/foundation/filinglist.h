// The name-sorted list the texture packers file their records in.
//
// The packers keep their lists sorted by name after every addition. Kept as a
// plain auto-sorted Tlistmem that costs a whole sort per addition. Where every
// name is unique (as in all three filing lists) the order that gives is
// simply the name order, so the default mode finds names through a hash
// table and sorts once, when the order is first asked for, then hands over an
// equal Tlistmem. The auto-sorting mode stays available as the reference the
// fast mode is compared with.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/listmem.h"

enum class TFilingMode {
  SortOnDemand,  // unique names, sorted once when the order is needed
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
  struct THash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  void SortNodes() const;

  TFilingMode mode_;
  // SortOnDemand: the nodes (in name order once sorted) and where each name
  // is among them.
  mutable std::vector<tnode> nodes_;
  mutable std::unordered_map<std::string, std::size_t, THash, std::equal_to<>> where_;
  mutable bool sorted_ = true;
  // AutoSort: the reference list.
  std::unique_ptr<Tlistmem> list_;
};

/*
 * Keeps name-keyed blocks in one of two modes. In AutoSort mode every call goes to a Tlistmem that
 * sorts itself. In SortOnDemand mode nodes are appended, where_ maps each name to its index, and
 * sorted_ records whether the appends arrived in order. The first call to At, NameAt or Release
 * sorts only when needed and rebuilds where_. Find works in either state, because each index is
 * recorded on append and refreshed after a sort.
 */
#include "foundation/filinglist.h"

#include <algorithm>
#include <cassert>
#include <utility>

TFilingList::TFilingList(TFilingMode mode) : mode_(mode) {
  if (mode_ == TFilingMode::AutoSort) {
    list_ = std::make_unique<Tlistmem>();
    list_->AutoSort = true;
  }
}

int32_t TFilingList::Count() const {
  if (list_) return list_->Count();
  return static_cast<int32_t>(nodes_.size());
}

void* TFilingList::Find(std::string_view name) const {
  if (list_) return list_->DataByName(name);
  const auto it = where_.find(name);
  return it == where_.end() ? nullptr : nodes_[it->second].data.Get();
}

void TFilingList::Add(std::string name, TBlock block) {
  if (list_) {
    list_->Add(std::move(name), std::move(block));
    return;
  }
  // The map entry is made before the push, so the recorded index is the new node's position. A
  // duplicate name is caught only by the assert.
  const bool added = where_.emplace(name, nodes_.size()).second;
  assert(added);
  (void)added;
  nodes_.push_back(tnode{std::move(name), std::move(block)});
  // The list stays sorted only while each name is greater than the one before it. Adding "b" and
  // then "a" clears the flag.
  sorted_ = nodes_.size() < 2 || (sorted_ && nodes_[nodes_.size() - 2].name < nodes_.back().name);
}

void TFilingList::SortNodes() const {
  if (sorted_) return;
  // std::string compares as unsigned bytes, as Tlistmem compares names.
  std::sort(nodes_.begin(), nodes_.end(), [](const tnode& a, const tnode& b) { return a.name < b.name; });
  // Sorting moves nodes, so every index in where_ is written again.
  for (std::size_t i = 0; i < nodes_.size(); ++i) where_[nodes_[i].name] = i;
  sorted_ = true;
}

void* TFilingList::At(int32_t i) const {
  if (list_) return list_->Data(i);
  SortNodes();
  if (i < 0 || i >= static_cast<int32_t>(nodes_.size())) return nullptr;
  return nodes_[static_cast<std::size_t>(i)].data.Get();
}

const std::string& TFilingList::NameAt(int32_t i) const {
  if (list_) return list_->Name(i);
  static const std::string kNone;
  SortNodes();
  if (i < 0 || i >= static_cast<int32_t>(nodes_.size())) return kNone;
  return nodes_[static_cast<std::size_t>(i)].name;
}

std::unique_ptr<Tlistmem> TFilingList::Release() {
  if (list_) {
    // The filled list is handed over with auto-sort off, and a fresh auto-sorting list takes its
    // place, so the filing list can still be used.
    auto out = std::move(list_);
    out->AutoSort = false;
    list_ = std::make_unique<Tlistmem>();
    list_->AutoSort = true;
    return out;
  }
  SortNodes();
  auto out = std::make_unique<Tlistmem>();
  // Nodes are moved out in name order; Clear then drops the moved-from entries and the map.
  for (tnode& n : nodes_) out->Add(std::move(n.name), std::move(n.data));
  Clear();
  return out;
}

void TFilingList::Clear() {
  if (list_) {
    list_->Clear();
    return;
  }
  nodes_.clear();
  where_.clear();
  sorted_ = true;
}

/*
 * Files named blocks in name order in one of two ways. AutoSort passes each call to an
 * auto-sorting Tlistmem, while SortedInsert keeps a map keyed by name and builds an index table
 * only when At or NameAt need it. Release hands the blocks over in name order.
 */
#include "texgrind/filinglist.h"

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
  const auto it = nodes_.find(name);
  return it == nodes_.end() ? nullptr : it->second.Get();
}

void TFilingList::Add(std::string name, TBlock block) {
  if (list_) {
    list_->Add(std::move(name), std::move(block));
    return;
  }
  const bool added = nodes_.emplace(std::move(name), std::move(block)).second;
  // emplace never replaces an existing name, so the first block filed under it stays.
  assert(added);
  (void)added;
  positions_stale_ = true;
}

void TFilingList::UpdatePositions() const {
  if (!positions_stale_) return;
  positions_.clear();
  positions_.reserve(nodes_.size());
  // The table holds pointers into map nodes, which insertion does not move. Add marks the table
  // stale so that new nodes get their places.
  for (const auto& [name, block] : nodes_) positions_.emplace_back(&name, block.Get());
  positions_stale_ = false;
}

void* TFilingList::At(int32_t i) const {
  if (list_) return list_->Data(i);
  UpdatePositions();
  if (i < 0 || i >= static_cast<int32_t>(positions_.size())) return nullptr;
  return positions_[static_cast<std::size_t>(i)].second;
}

const std::string& TFilingList::NameAt(int32_t i) const {
  if (list_) return list_->Name(i);
  // The return is a reference that must outlive the call, so an index out of range yields this
  // static empty string.
  static const std::string kNone;
  UpdatePositions();
  if (i < 0 || i >= static_cast<int32_t>(positions_.size())) return kNone;
  return *positions_[static_cast<std::size_t>(i)].first;
}

std::unique_ptr<Tlistmem> TFilingList::Release() {
  if (list_) {
    auto out = std::move(list_);
    out->AutoSort = false;
    // A fresh auto-sorting list leaves the filing list empty and ready for use.
    list_ = std::make_unique<Tlistmem>();
    list_->AutoSort = true;
    return out;
  }
  auto out = std::make_unique<Tlistmem>();
  for (auto& [name, block] : nodes_) out->Add(name, std::move(block));
  nodes_.clear();
  positions_.clear();
  positions_stale_ = false;
  return out;
}

void TFilingList::Clear() {
  if (list_) {
    list_->Clear();
    return;
  }
  nodes_.clear();
  positions_.clear();
  positions_stale_ = false;
}

#include "texgrind/filinglist.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace {

bool NameLess(const std::string& a, std::string_view b) {
  // Unsigned byte order, as Tlistmem compares names.
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
}

}  // namespace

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
  auto it = std::lower_bound(nodes_.begin(), nodes_.end(), name,
                             [](const tnode& n, std::string_view key) { return NameLess(n.name, key); });
  if (it == nodes_.end() || it->name != name) return nullptr;
  return it->data.Get();
}

void TFilingList::Add(std::string name, TBlock block) {
  if (list_) {
    list_->Add(std::move(name), std::move(block));
    return;
  }
  auto it = std::lower_bound(nodes_.begin(), nodes_.end(), std::string_view(name),
                             [](const tnode& n, std::string_view key) { return NameLess(n.name, key); });
  assert(it == nodes_.end() || it->name != name);
  nodes_.insert(it, tnode{std::move(name), std::move(block)});
}

void* TFilingList::At(int32_t i) const {
  if (list_) return list_->Data(i);
  if (i < 0 || i >= static_cast<int32_t>(nodes_.size())) return nullptr;
  return nodes_[static_cast<std::size_t>(i)].data.Get();
}

const std::string& TFilingList::NameAt(int32_t i) const {
  if (list_) return list_->Name(i);
  static const std::string kNone;
  if (i < 0 || i >= static_cast<int32_t>(nodes_.size())) return kNone;
  return nodes_[static_cast<std::size_t>(i)].name;
}

std::unique_ptr<Tlistmem> TFilingList::Release() {
  if (list_) {
    auto out = std::move(list_);
    out->AutoSort = false;
    list_ = std::make_unique<Tlistmem>();
    list_->AutoSort = true;
    return out;
  }
  auto out = std::make_unique<Tlistmem>();
  for (tnode& n : nodes_) out->Add(std::move(n.name), std::move(n.data));
  nodes_.clear();
  return out;
}

void TFilingList::Clear() {
  if (list_) {
    list_->Clear();
    return;
  }
  nodes_.clear();
}

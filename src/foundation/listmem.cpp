/*
 * Keeps named blocks in slots of owning pointers. Delete empties a slot and stacks its index, and
 * Add refills the most recently freed slot. Sort orders by name with empty slots ranked first, so
 * afterwards the empty slots are indices 0 to free_count_ - 1 and the free stack is rewritten to
 * match. The name searches bisect only the occupied range after them and rely on that sorted
 * layout. A cursor with one saved copy walks backward over the occupied slots.
 */
#include "foundation/listmem.h"

#include <algorithm>
#include <cstring>
#include <new>

TBlock TBlock::Raw(std::size_t size) {
  // The memory is zero-filled, and a size of 0 still gets one byte, so the block never holds a
  // null pointer.
  void* p = std::calloc(size == 0 ? 1 : size, 1);
  if (p == nullptr) throw std::bad_alloc();
  return TBlock(p, [](void* q) { std::free(q); });
}

namespace {

// Compares names as unsigned bytes; a proper prefix sorts first.
int CompareNames(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  if (n > 0) {
    const int c = std::memcmp(a.data(), b.data(), n);  // memcmp compares unsigned bytes
    if (c != 0) return c < 0 ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// Returned by reference for out-of-range or empty slots, so it has to outlive every caller's use.
const std::string kNoName;

}  // namespace

Tlistmem::Tlistmem() { slots_.reserve(1024); }

Tlistmem::~Tlistmem() { Clear(); }

// An empty slot ranks below every node, and this is what gathers the empty slots at the front
// after a sort.
int Tlistmem::CompareNodes(const tnode* a, const tnode* b) {
  if (a == nullptr) return b == nullptr ? 0 : -1;
  if (b == nullptr) return 1;
  return CompareNames(a->name, b->name);
}

void Tlistmem::Add(std::string name, TBlock data) {
  auto node = std::make_unique<tnode>();
  node->name = std::move(name);
  node->data = std::move(data);
  // Without AutoSort, a reused slot leaves the new node at that index, which is not its place in
  // name order.
  if (free_count_ > 0) {
    const int32_t slot = free_stack_.back();
    free_stack_.pop_back();
    --free_count_;
    slots_[static_cast<std::size_t>(slot)] = std::move(node);
  } else {
    slots_.push_back(std::move(node));
  }
  if (AutoSort) Sort();
}

void Tlistmem::Delete(int32_t index) {
  if (index < 0 || index >= Count()) return;
  auto& slot = slots_[static_cast<std::size_t>(index)];
  // An already-empty slot is ignored, so no index is stacked twice.
  if (!slot) return;
  slot.reset();
  ++free_count_;
  free_stack_.push_back(index);
  if (AutoSort) Sort();
}

void Tlistmem::Clear() {
  slots_.clear();
  free_count_ = 0;
  free_stack_.clear();
}

void Tlistmem::Pack() {
  // Removes the empty slots, which shifts the index of every node after them.
  std::erase_if(slots_, [](const std::unique_ptr<tnode>& s) { return !s; });
  slots_.shrink_to_fit();
  free_count_ = 0;
  free_stack_.clear();
}

void Tlistmem::QuickSort(int32_t left, int32_t right) {
  // Recurses only on the left part and loops on the right part, which keeps the recursion depth
  // down.
  int32_t i = 0;
  do {
    i = left;
    int32_t j = right;
    // The pivot is the node itself, compared by name even while it moves.
    const tnode* pivot = slots_[static_cast<std::size_t>((left + right) / 2)].get();
    do {
      while (CompareNodes(slots_[static_cast<std::size_t>(i)].get(), pivot) < 0) ++i;
      while (CompareNodes(slots_[static_cast<std::size_t>(j)].get(), pivot) > 0) --j;
      if (i <= j) {
        std::swap(slots_[static_cast<std::size_t>(i)], slots_[static_cast<std::size_t>(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (left < j) QuickSort(left, j);
    left = i;
  } while (i < right);
}

void Tlistmem::Sort() {
  // For example, with free_count_ 2 the stack becomes {0, 1}, and the next Add takes slot 1.
  if (!slots_.empty()) QuickSort(0, Count() - 1);
  free_stack_.resize(static_cast<std::size_t>(free_count_));
  for (int32_t k = 0; k < free_count_; ++k) free_stack_[static_cast<std::size_t>(k)] = k;
}

void* Tlistmem::Data(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  const auto& slot = slots_[static_cast<std::size_t>(index)];
  return slot ? slot->data.Get() : nullptr;
}

const std::string& Tlistmem::Name(int32_t index) const {
  if (index < 0 || index >= Count()) return kNoName;
  const auto& slot = slots_[static_cast<std::size_t>(index)];
  return slot ? slot->name : kNoName;
}

bool Tlistmem::IsEmptySlot(int32_t index) const {
  return index < 0 || index >= Count() || !slots_[static_cast<std::size_t>(index)];
}

void Tlistmem::SetName(int32_t index, std::string name) {
  if (index < 0 || index >= Count()) return;
  auto& slot = slots_[static_cast<std::size_t>(index)];
  if (slot) slot->name = std::move(name);
}

int32_t Tlistmem::Bisect(std::string_view name, int32_t* insert_at) const {
  // Assumes the layout left by Sort, with the search starting after the empty slots.
  int32_t lo = free_count_;
  int32_t hi = Count() - 1;
  *insert_at = lo;
  auto cmp = [&](int32_t i) {
    const tnode* n = slots_[static_cast<std::size_t>(i)].get();
    return n == nullptr ? 1 : CompareNames(name, n->name);
  };
  // With a single node, only that node is compared.
  if (Count() - free_count_ == 1) return cmp(lo) == 0 ? lo : -1;
  if (cmp(lo) == 0) return lo;
  int32_t mid = lo;
  int c = 0;
  do {
    mid = lo + (hi - lo) / 2;
    c = cmp(mid);
    if (c < 0) {
      hi = mid - 1;
    } else if (c > 0) {
      lo = mid + 1;
    }
  } while (c != 0 && lo <= hi);
  *insert_at = lo;
  if (c != 0) return -1;
  while (mid > free_count_ && cmp(mid - 1) == 0) --mid;
  return mid;
}

int32_t Tlistmem::IndexOfName(std::string_view name) const {
  if (Count() == free_count_) return -1;
  int32_t unused = 0;
  return Bisect(name, &unused);
}

int32_t Tlistmem::SearchPos(std::string_view name) const {
  if (Count() == free_count_) return -1;
  // With one node, its index is returned whatever the name.
  if (Count() - free_count_ == 1) return free_count_;
  int32_t insert_at = 0;
  const int32_t found = Bisect(name, &insert_at);
  return found >= 0 ? found : insert_at;
}

// A missing name gives -1, for which Data returns null.
void* Tlistmem::DataByName(std::string_view name) const { return Data(IndexOfName(name)); }

// Moves the cursor to the last occupied slot. With no occupied slot, the cursor is -1 and eof_
// stays true; with no slots at all, the cursor is left unchanged.
void Tlistmem::Last() {
  eof_ = true;
  if (slots_.empty()) return;
  cursor_ = -1;
  for (int32_t i = Count() - 1; i >= 0; --i) {
    if (slots_[static_cast<std::size_t>(i)]) {
      cursor_ = i;
      eof_ = false;
      return;
    }
  }
}

// Moves to the previous occupied slot. Stepping past the start leaves eof_ true.
void Tlistmem::Prior() {
  eof_ = true;
  if (slots_.empty()) return;
  --cursor_;
  if (cursor_ < 0) return;
  for (int32_t i = std::min(cursor_, Count() - 1); i >= 0; --i) {
    if (slots_[static_cast<std::size_t>(i)]) {
      cursor_ = i;
      eof_ = false;
      return;
    }
  }
}

void* Tlistmem::CurrentData() const { return Data(cursor_); }

// Only one position is saved, so a second push overwrites the first.
void Tlistmem::PushCursor() {
  saved_cursor_ = cursor_;
  saved_eof_ = eof_;
}

void Tlistmem::PopCursor() {
  cursor_ = saved_cursor_;
  eof_ = saved_eof_;
}

// Right-aligns the number in a width clamped to 0..255, so 42 with width 5 gives "   42". Longer
// numbers are returned unchanged.
std::string NumToStrW(int32_t value, int32_t width) {
  std::string digits = std::to_string(value);
  const std::size_t w = static_cast<std::size_t>(std::clamp(width, 0, 255));
  if (digits.size() >= w) return digits;
  std::string text(w - digits.size(), ' ');
  text.append(digits);
  return text;
}

// Owned-block list keyed by name, and the fixed-width numeric keys it is
// filed under.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A block owned by a list: the pointer and the routine that frees it.
class TBlock {
 public:
  using Deleter = void (*)(void*);

  TBlock() = default;
  TBlock(void* data, Deleter deleter) : data_(data), deleter_(deleter) {}
  TBlock(const TBlock&) = delete;
  TBlock& operator=(const TBlock&) = delete;
  TBlock(TBlock&& other) noexcept { *this = std::move(other); }
  TBlock& operator=(TBlock&& other) noexcept {
    if (this != &other) {
      Reset();
      data_ = std::exchange(other.data_, nullptr);
      deleter_ = std::exchange(other.deleter_, nullptr);
    }
    return *this;
  }
  ~TBlock() { Reset(); }

  // Takes ownership of an object made with new.
  template <class T>
  static TBlock Own(std::unique_ptr<T> object) {
    return TBlock(object.release(), [](void* p) { delete static_cast<T*>(p); });
  }
  // Makes a zero-filled raw block of the given size (freed with std::free).
  static TBlock Raw(std::size_t size);

  void* Get() const { return data_; }
  void Reset() {
    if (data_ != nullptr && deleter_ != nullptr) deleter_(data_);
    data_ = nullptr;
    deleter_ = nullptr;
  }

 private:
  void* data_ = nullptr;
  Deleter deleter_ = nullptr;
};

struct tnode {
  std::string name;
  TBlock data;
};

// An ordered list of slots, each empty or holding a named block that the list
// owns. Searches bisect, so a searched list must be sorted (Sort, or AutoSort).
class Tlistmem {
 public:
  Tlistmem();
  ~Tlistmem();  // frees every block still held
  Tlistmem(const Tlistmem&) = delete;
  Tlistmem& operator=(const Tlistmem&) = delete;

  // Set right after creation by owners that want the list kept sorted: every
  // Add and Delete then sorts the whole list again.
  bool AutoSort = false;

  int32_t Count() const { return static_cast<int32_t>(slots_.size()); }
  int32_t FreeCount() const { return free_count_; }

  // Files the block under the name, in the slot on top of the free-index
  // stack (after a sort: the highest empty slot; otherwise the most recently
  // emptied one) or in a new slot at the end. Equal names may coexist.
  void Add(std::string name, TBlock data);
  template <class T>
  void Add(std::string name, std::unique_ptr<T> object) {
    Add(std::move(name), TBlock::Own(std::move(object)));
  }

  void Delete(int32_t index);  // frees the block; an empty slot is left alone
  void Clear();                // frees everything; cursor and Eof keep their values
  void Pack();                 // drops empty slots, keeping the others' order
  void Sort();                 // empty slots first, then names by byte value

  void* Data(int32_t index) const;  // null when out of range or empty
  template <class T>
  T* DataAs(int32_t index) const { return static_cast<T*>(Data(index)); }
  // The name of a slot; empty text for an empty or out-of-range slot.
  const std::string& Name(int32_t index) const;
  bool IsEmptySlot(int32_t index) const;
  void SetName(int32_t index, std::string name);  // no re-sort

  // Sorted list only.
  int32_t IndexOfName(std::string_view name) const;
  int32_t SearchPos(std::string_view name) const;
  void* DataByName(std::string_view name) const;

  // Backward walk over the occupied slots.
  void Last();
  void Prior();
  bool Eof() const { return eof_; }
  int32_t Cursor() const { return cursor_; }
  void* CurrentData() const;
  void PushCursor();
  void PopCursor();

  // Order of two slots: empty slots first, then names as unsigned bytes.
  static int CompareNodes(const tnode* a, const tnode* b);

 private:
  // Bisection shared by IndexOfName and SearchPos. Returns the index of the
  // first equal name, or -1 and the final lower bound in *insert_at.
  int32_t Bisect(std::string_view name, int32_t* insert_at) const;
  void QuickSort(int32_t left, int32_t right);

  std::vector<std::unique_ptr<tnode>> slots_;
  int32_t free_count_ = 0;
  std::vector<int32_t> free_stack_;
  bool eof_ = true;
  int32_t cursor_ = -1;
  bool saved_eof_ = true;
  int32_t saved_cursor_ = -1;
};

// The decimal text of value right-aligned with blanks in width characters
// (width taken as at most 255); a longer number is given whole.
std::string NumToStrW(int32_t value, int32_t width);

// A fixed-capacity array whose slots read as zero until they are written.
//
// It behaves like std::array<T, N> with every element zero-initialised: any
// slot below N can be read or written at any time, references to slots stay
// valid for the life of the list, and size() is N. Storage for all N slots is
// reserved on the first write, but only the slots up to the highest one
// written are ever initialised, so a room that uses 100 of its 1500 vertex
// slots costs 100 vertices of memory traffic, not 1500.
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

template <class T, std::size_t N>
class TFixedList {
 public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = T*;
  using const_iterator = const T*;

  TFixedList() = default;
  TFixedList(const TFixedList& other) { *this = other; }
  TFixedList(TFixedList&& other) noexcept = default;
  TFixedList& operator=(const TFixedList& other) {
    if (this != &other) {
      if (other.items_.empty()) {
        items_.clear();
      } else {
        Reserve();
        items_.assign(other.items_.begin(), other.items_.end());
      }
    }
    return *this;
  }
  TFixedList& operator=(TFixedList&& other) noexcept = default;

  static constexpr size_type size() { return N; }
  static constexpr size_type max_size() { return N; }
  static constexpr bool empty() { return N == 0; }

  T& operator[](size_type i) {
    if (i >= items_.size()) Grow(i + 1);
    return items_[i];
  }
  const T& operator[](size_type i) const {
    if (i < items_.size()) return items_[i];
    if (i >= N) throw std::out_of_range("fixed list index");
    return Zero();
  }
  T& at(size_type i) { return (*this)[i]; }
  const T& at(size_type i) const { return (*this)[i]; }

  // Makes the first n slots ready at once (a reader about to fill them).
  void Prepare(size_type n) {
    if (n > items_.size()) Grow(std::min(n, N));
  }
  // Writes slots 0 .. n - 1 with the values make() returns, in order (a
  // reader filling a list from a file).
  template <class Make>
  void Assign(size_type n, Make make) {
    if (n > N) throw std::out_of_range("fixed list index");
    Reserve();
    const size_type present = std::min(n, items_.size());
    for (size_type i = 0; i < present; ++i) items_[i] = make();
    for (size_type i = present; i < n; ++i) items_.push_back(make());
  }
  // Slots that have been initialised so far (all others read as zero).
  size_type Touched() const { return items_.size(); }

  // Whole-array access initialises every slot.
  T* data() {
    Prepare(N);
    return items_.data();
  }
  const T* data() const {
    const_cast<TFixedList*>(this)->Prepare(N);
    return items_.data();
  }
  iterator begin() { return data(); }
  iterator end() { return data() + N; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + N; }

  void fill(const T& value) {
    Reserve();
    items_.assign(N, value);
  }

  bool operator==(const TFixedList& other) const {
    const size_type n = std::max(items_.size(), other.items_.size());
    for (size_type i = 0; i < n; ++i) {
      if (!((*this)[i] == other[i])) return false;
    }
    return true;
  }

 private:
  static const T& Zero() {
    static const T zero{};
    return zero;
  }
  // Capacity N up front: growing within it never moves the slots.
  void Reserve() {
    if (items_.capacity() < N) items_.reserve(N);
  }
  void Grow(size_type n) {
    if (n > N) throw std::out_of_range("fixed list index");
    Reserve();
    items_.resize(n);
  }

  std::vector<T> items_;
};

/*
 * Builds new texture pages directly in each block format the version stores. Reset and AddPage
 * grow the blocks by whole black pages through Fill. CopyIndices copies TR1 indices unchanged,
 * while Copy1555 converts each old word through memo_, filled on first use by MakeForms. Copies
 * write into the already-sized vectors, so their target must lie on pages already added. The Take
 * methods move the finished blocks out.
 */
#include "texgrind/texpages.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

#include "foundation/pixels.h"
#include "level/level.h"
#include "platform/pixel/pixel.h"

namespace {

std::size_t Offset(int32_t x, int32_t y) {
  // Pages are stacked in one 256-wide block, so (3, 257) is texel 257 * 256 + 3 = 65795.
  return static_cast<std::size_t>(y) * kPageSide + static_cast<std::size_t>(x);
}

// A little-endian word, read at once where the machine is little-endian.
uint16_t LittleWord(const uint8_t* at) {
  if constexpr (std::endian::native == std::endian::little) {
    uint16_t word;
    std::memcpy(&word, at, 2);
    return word;
  } else {
    // Big-endian hosts assemble the word byte by byte.
    return static_cast<uint16_t>(at[0] | at[1] << 8);
  }
}

}  // namespace

TNewPages::TNewPages(int32_t version_code, std::span<const uint8_t, 768> palette)
    : code_(version_code),
      forms8_(version_code <= TR3),
      forms16_(version_code >= TR2),
      forms32_(version_code >= TR4) {
  if (code_ >= TR2) {
    if (code_ <= TR3) matcher_ = std::make_unique<TPaletteMatcher>(palette);
    black_ = FormsOf565(0);
    // One entry for each possible 16-bit old word.
    memo_.resize(65536);
  } else {
    // Indexed pages are black in the palette's entry nearest black (entry 0
    // of a loaded level is its transparent colour, not black).
    std::array<TRgb8, 256> entries{};
    VgaPaletteColors(palette, entries);
    // TR1 needs only the black index; its copies convert nothing.
    black_.index = static_cast<uint8_t>(NearestColorIndex(entries, TRgb8{0, 0, 0}));
  }
}

TNewPages::~TNewPages() = default;

TNewPages::TForms TNewPages::FormsOf565(uint16_t t) {
  TForms f;
  const TRgb8 c = Rgb565To888(t);
  if (matcher_) f.index = matcher_->Nearest(c.r, c.g, c.b);
  const uint16_t word = Pixel565To1555(t, code_ >= TR4, TPixelRules::Texgrind);
  // Stored low byte first, as the level's blocks hold words.
  f.word = {static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)};
  f.texel = {c.b, c.g, c.r, 0};
  return f;
}

void TNewPages::MakeForms(uint16_t old) {
  TForms& f = memo_[old];
  // Old word to 5-6-5 to every stored form, marked known so each distinct word is converted once.
  f = FormsOf565(Pixel1555To565(old, TPixelRules::Texgrind));
  f.known = 1;
}

void TNewPages::Fill() {
  // New pages are black: whole pages of the black forms appended at once.
  const std::size_t n = static_cast<std::size_t>(pages_) * kPageTexels;
  if (forms8_) pages8_.resize(n, black_.index);
  auto append = [n](std::vector<uint8_t>& block, std::vector<uint8_t>& page, const uint8_t* texel, std::size_t size) {
    if (page.empty()) {
      page.resize(size * kPageTexels);
      for (std::size_t i = 0; i < page.size(); i += size) std::copy_n(texel, size, &page[i]);
    }
    while (block.size() < n * size) block.insert(block.end(), page.begin(), page.end());
  };
  if (forms16_) append(pages16_, black_page16_, black_.word.data(), 2);
  if (forms32_) append(pages32_, black_page32_, black_.texel.data(), 4);
}

void TNewPages::Reset(int32_t pages, int32_t expected) {
  // A negative count becomes 0. Reserving max(pages, expected) pages keeps the blocks from moving
  // while they grow.
  pages_ = std::max(pages, 0);
  const std::size_t room = static_cast<std::size_t>(std::max(pages_, expected)) * kPageTexels;
  pages8_.clear();
  pages16_.clear();
  pages32_.clear();
  if (forms8_) pages8_.reserve(room);
  if (forms16_) pages16_.reserve(2 * room);
  if (forms32_) pages32_.reserve(4 * room);
  Fill();
}

void TNewPages::AddPage() {
  ++pages_;
  Fill();
}

void TNewPages::CopyIndices(std::span<const uint8_t> pages8, int32_t sx, int32_t sy, int32_t width,
                            int32_t height, int32_t dx, int32_t dy) {
  for (int32_t row = 0; row < height; ++row)
    std::copy_n(&pages8[Offset(sx, sy + row)], width, &pages8_[Offset(dx, dy + row)]);
}

template <bool kIndex, bool kTexel>
void TNewPages::CopyRows1555(const uint8_t* from, std::size_t from_stride, std::size_t width, std::size_t height,
                             std::size_t to) {
  // Locals, so that the byte stores below cannot make the compiler read the
  // members again for every texel; making a colour's forms stays out of line.
  const TForms* const memo = memo_.data();
  uint8_t* const out8 = pages8_.data();
  uint8_t* const out16 = pages16_.data();
  uint8_t* const out32 = pages32_.data();
  // The source advances 512 bytes per row (two per texel); the target advances one page width in
  // texels.
  for (std::size_t row = 0; row < height; ++row, from += from_stride, to += kPageSide) {
    for (std::size_t i = 0; i < width; ++i) {
      const uint16_t old = LittleWord(from + 2 * i);
      if (memo[old].known == 0) MakeForms(old);
      const TForms f = memo[old];
      const std::size_t at = to + i;
      if constexpr (kIndex) out8[at] = f.index;
      std::memcpy(out16 + 2 * at, f.word.data(), 2);
      if constexpr (kTexel) std::memcpy(out32 + 4 * at, f.texel.data(), 4);
    }
  }
}

void TNewPages::Copy1555(std::span<const uint8_t> pages16, int32_t sx, int32_t sy, int32_t width,
                         int32_t height, int32_t dx, int32_t dy) {
  // An empty block copies nothing.
  if (width <= 0 || height <= 0) return;
  const uint8_t* const from = &pages16[2 * Offset(sx, sy)];
  const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  const std::size_t to = Offset(dx, dy);
  // TR2 and TR3 store 8-bit indices beside the words, TR4 and TRC 32-bit texels.
  if (forms32_) {
    CopyRows1555<false, true>(from, 2 * kPageSide, w, h, to);
  } else {
    CopyRows1555<true, false>(from, 2 * kPageSide, w, h, to);
  }
}

// Moves the block out, leaving this object without it.
std::vector<uint8_t> TNewPages::TakePages8() { return std::move(pages8_); }

std::vector<uint8_t> TNewPages::TakePages16() { return std::move(pages16_); }

std::vector<uint8_t> TNewPages::TakePages32() { return std::move(pages32_); }

// The repacker's new pages: 256 texels wide, built straight in the forms of
// the level's page blocks. A texel of the old pages is taken through the
// 5-6-5 form of the packing (transparent texels magenta, opaque near-black
// ones (3, 3, 3)) to every form the version code stores: TR1 8-bit indices as
// they are; TR2 and TR3 the nearest palette index and 1-5-5-5 (near black
// transparent); TR4 and TRC 1-5-5-5 (black opaque) and 32-bit (blue, green,
// red, alpha 0; keying sets the alpha). Uncovered texels are black in 5-6-5
// (for TR1 the palette's entry nearest black) and come out the same way.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/palette_matcher.h"
#include "level/texpack/texrects.h"

class TNewPages {
 public:
  TNewPages(int32_t version_code, std::span<const uint8_t, 768> palette);
  ~TNewPages();
  TNewPages(const TNewPages&) = delete;
  TNewPages& operator=(const TNewPages&) = delete;

  int32_t Pages() const { return pages_; }
  // Drops everything and makes the given number of black pages, with room
  // for `expected` pages before the texels move.
  void Reset(int32_t pages, int32_t expected = 0);
  // Adds one black page at the bottom.
  void AddPage();

  // Copies a width x height block from (sx, sy) of the level's old pages
  // (TR1: 8-bit indices; TR2 on: 1-5-5-5 texels) to (dx, dy).
  void CopyIndices(std::span<const uint8_t> pages8, int32_t sx, int32_t sy, int32_t width, int32_t height,
                   int32_t dx, int32_t dy);
  void Copy1555(std::span<const uint8_t> pages16, int32_t sx, int32_t sy, int32_t width, int32_t height,
                int32_t dx, int32_t dy);

  // The finished blocks (empty for forms the version does not store).
  std::vector<uint8_t> TakePages8();
  std::vector<uint8_t> TakePages16();
  std::vector<uint8_t> TakePages32();

 private:
  // The forms of one 5-6-5 texel: the 8-bit index (TR2, TR3) or nothing, the
  // 1-5-5-5 word, and the 32-bit texel.
  struct TForms {
    uint8_t known = 0;  // in the memo: made
    uint8_t index = 0;
    std::array<uint8_t, 2> word{};   // little-endian
    std::array<uint8_t, 4> texel{};  // blue, green, red, alpha
  };
  TForms FormsOf565(uint16_t t);
  void MakeForms(uint16_t old);
  // Copies height rows of width old 1-5-5-5 texels (rows from_stride bytes
  // apart) to the new pages from texel offset `to` on, in the forms chosen.
  template <bool kIndex, bool kTexel>
  void CopyRows1555(const uint8_t* from, std::size_t from_stride, std::size_t width, std::size_t height,
                    std::size_t to);
  void Fill();

  int32_t code_;
  bool forms8_, forms16_, forms32_;
  int32_t pages_ = 0;
  // The blocks as the level stores them: bytes, words little-endian.
  std::vector<uint8_t> pages8_;
  std::vector<uint8_t> pages16_;
  std::vector<uint8_t> pages32_;
  std::vector<uint8_t> black_page16_, black_page32_;
  std::unique_ptr<TPaletteMatcher> matcher_;
  TForms black_;
  // The forms of each old 1-5-5-5 word, made when first met.
  std::vector<TForms> memo_;
};

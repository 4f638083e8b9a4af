/*
 * Tests the zlib helpers by round trips. DeflateBuffer output is inflated with zlib's own
 * uncompress, InflateBuffer is fed streams from DeflateBuffer with several size estimates, cut or
 * damaged copies and an output limit, and the header fields of ZBuildContainer are checked against
 * its stream.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "foundation/zfile.h"

namespace {

std::vector<uint8_t> Inflated(const std::vector<uint8_t>& stream, std::size_t expected) {
  // One byte more than expected leaves room to notice extra output: a longer result shows in the
  // resized size, a much longer one makes uncompress fail.
  std::vector<uint8_t> out(expected + 1);
  uLongf n = out.size();
  EXPECT_EQ(uncompress(out.data(), &n, stream.data(), stream.size()), Z_OK);
  out.resize(n);
  return out;
}

std::vector<uint8_t> Noise(std::size_t n, uint32_t seed) {
  std::vector<uint8_t> v(n);
  for (auto& b : v) {
    // One linear congruential step per byte; only the top byte is kept because the low bits of
    // such a generator repeat with short periods.
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(seed >> 24);
  }
  return v;
}

TEST(DeflateBuffer, OutputIsAZlibStreamOfTheInput) {
  // Sizes 0, 1, 255 and 70000 cover the empty input, a single byte and input larger than 64 KiB.
  for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{255}, std::size_t{70000}}) {
    const auto input = Noise(n, static_cast<uint32_t>(n));  // incompressible: output grows past the estimate
    std::vector<uint8_t> out;
    DeflateBuffer(input.data(), static_cast<int32_t>(n), out);
    EXPECT_FALSE(out.empty());
    EXPECT_EQ(Inflated(out, n), input) << n;
  }
}

TEST(DeflateBuffer, EmptyInputGivesAFewBytes) {
  std::vector<uint8_t> out;
  DeflateBuffer(nullptr, 0, out);
  EXPECT_GE(out.size(), 6u);
  EXPECT_LE(out.size(), 16u);
  EXPECT_TRUE(Inflated(out, 0).empty());
}

TEST(InflateBuffer, GrowsFromTheRoundedInputSizeToTheExactOutput) {
  const std::vector<uint8_t> input(100 * 1000, 'k');  // expands about a thousandfold
  std::vector<uint8_t> stream;
  DeflateBuffer(input.data(), static_cast<int32_t>(input.size()), stream);
  // The stream must be under a hundredth of the input, so any estimate taken from the stream size
  // is far too small and the output has to grow.
  ASSERT_LT(stream.size() * 100, input.size());
  // Estimates of none, too small, exactly right and too large must all give exactly the input.
  for (int32_t estimate : {0, 1, 100000, 1 << 20}) {
    std::vector<uint8_t> out;
    ASSERT_TRUE(InflateBuffer(stream.data(), static_cast<int32_t>(stream.size()), estimate, out))
        << estimate;
    EXPECT_EQ(out, input) << estimate;
  }
}

TEST(InflateBuffer, RejectsDamagedIncompleteAndOversizedStreams) {
  const std::vector<uint8_t> input(5000, 'q');
  std::vector<uint8_t> stream;
  DeflateBuffer(input.data(), static_cast<int32_t>(input.size()), stream);
  std::vector<uint8_t> out;
  const auto n = static_cast<int32_t>(stream.size());

  std::vector<uint8_t> damaged = stream;
  damaged[0] = 0x00;  // no zlib header
  EXPECT_FALSE(InflateBuffer(damaged.data(), n, 0, out));
  damaged = stream;
  damaged.back() ^= 0xFF;  // checksum
  EXPECT_FALSE(InflateBuffer(damaged.data(), n, 0, out));
  // A stream missing its last byte, an empty one and a negative size each fail.
  EXPECT_FALSE(InflateBuffer(stream.data(), n - 1, 0, out));
  EXPECT_FALSE(InflateBuffer(stream.data(), 0, 0, out));
  EXPECT_FALSE(InflateBuffer(stream.data(), -7, 0, out));
  // A limit below the real size refuses instead of growing without end.
  EXPECT_FALSE(InflateBuffer(stream.data(), n, 0, out, 4999));
  // A limit equal to the real size is enough.
  ASSERT_TRUE(InflateBuffer(stream.data(), n, 0, out, 5000));
  EXPECT_EQ(out, input);
}

TEST(ZBuildContainer, HeaderSizesMatchTheStream) {
  const std::vector<uint8_t> content(3000, 7);
  const auto file = ZBuildContainer(content);
  ASSERT_GT(file.size(), 12u);
  // Reads a little-endian 32-bit value at a byte offset; the top byte is widened to unsigned first
  // so shifting it by 24 cannot reach the sign bit of an int.
  const auto le32 = [&](std::size_t at) {
    return static_cast<int32_t>(file[at] | (file[at + 1] << 8) | (file[at + 2] << 16) |
                                (static_cast<uint32_t>(file[at + 3]) << 24));
  };
  // The header is 12 bytes: the field at 4 holds the length of the stream after the header, the
  // field at 8 the size before compression.
  EXPECT_EQ(le32(4), static_cast<int32_t>(file.size() - 12));
  EXPECT_EQ(le32(8), 3000);
  EXPECT_EQ(Inflated(std::vector<uint8_t>(file.begin() + 12, file.end()), 3000), content);
}

}  // namespace

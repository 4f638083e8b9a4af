/*
 * Checks the little-endian byte reader and writer. Each reader test walks a small fixed buffer and
 * compares every read, seek and count check with what the bytes give, including the sticky failure
 * after a short read. The writer test builds a buffer, patches earlier fields in place, compares
 * it byte by byte and reads one field back.
 */
#include "foundation/binio.h"

#include <gtest/gtest.h>

namespace {

TEST(TByteReader, ReadsLittleEndianFields) {
  // The fields lie back to back: 34 12 reads as 0x1234, FE FF as -2, four FF bytes as -1, 00 00 C0
  // 3F as 1.5f and the last byte as -128; 18 bytes in all, so the reader ends exactly at the end.
  const uint8_t bytes[] = {0x01, 0x34, 0x12, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12,
                           0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F, 0x80};
  TByteReader r(bytes, sizeof bytes);
  EXPECT_EQ(r.ReadU8(), 0x01);
  EXPECT_EQ(r.ReadU16(), 0x1234);
  EXPECT_EQ(r.ReadI16(), -2);
  EXPECT_EQ(r.ReadU32(), 0x12345678u);
  EXPECT_EQ(r.ReadI32(), -1);
  EXPECT_EQ(r.ReadF32(), 1.5f);
  EXPECT_EQ(r.ReadI8(), -128);
  EXPECT_TRUE(r.Ok());
  EXPECT_TRUE(r.AtEnd());
}

TEST(TByteReader, AShortReadFailsForGoodAndYieldsZeros) {
  const uint8_t bytes[] = {1, 2, 3};
  TByteReader r(bytes, sizeof bytes);
  EXPECT_EQ(r.ReadU16(), 0x0201);
  EXPECT_EQ(r.ReadU16(), 0);  // one byte left: nothing read
  EXPECT_FALSE(r.Ok());
  // The failed read still moves the position to the end of the buffer, 3, not back to 2.
  EXPECT_EQ(r.Pos(), 3u);
  r.Seek(0);
  EXPECT_EQ(r.ReadU8(), 0);  // the failure sticks
  // A failed reader also fills a ReadBytes destination with zeros instead of leaving its old
  // contents.
  uint8_t dest[4] = {9, 9, 9, 9};
  r.ReadBytes(dest, 4);
  EXPECT_EQ(dest[0], 0);
  EXPECT_EQ(dest[3], 0);
  EXPECT_TRUE(r.ReadSpan(1).empty());
}

TEST(TByteReader, SeekSkipAndCountChecks) {
  const uint8_t bytes[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  TByteReader r(bytes, sizeof bytes);
  r.Seek(8);
  EXPECT_EQ(r.ReadU8(), 8);
  r.Seek(2);
  r.Skip(3);
  EXPECT_EQ(r.ReadU8(), 5);
  // Has counts from the position: after reading byte 5 the position is 6, so 4 bytes remain;
  // CanRead(2, 2) asks for 2 x 2 = 4 of them.
  EXPECT_TRUE(r.Has(4));
  EXPECT_FALSE(r.Has(5));
  EXPECT_TRUE(r.CanRead(2, 2));
  EXPECT_TRUE(r.Ok());
  // A hostile count never turns into an allocation: it fails the reader.
  EXPECT_FALSE(r.CanRead(0xFFFFFFFFull, 16));
  EXPECT_FALSE(r.Ok());
  TByteReader s(bytes, sizeof bytes);
  // Seeking past the end fails the reader and clamps the position to the size, 10.
  s.Seek(11);
  EXPECT_FALSE(s.Ok());
  EXPECT_EQ(s.Pos(), 10u);
  TByteReader t(bytes, sizeof bytes);
  t.Skip(11);
  EXPECT_FALSE(t.Ok());
}

TEST(TByteWriter, WritesAndPatchesLittleEndian) {
  TByteWriter w;
  w.WriteU8(0xAA);
  w.WriteU16(0x1234);
  w.WriteI16(-2);
  w.WriteU32(0);
  w.WriteI32(-1);
  w.WriteF32(1.5f);
  w.WriteZeros(2);
  w.WriteBytes("ab", 2);
  w.PatchU32(5, 0xDEADBEEF);
  w.PatchU16(1, 0xBEEF);
  const std::vector<uint8_t> expected = {0xAA, 0xEF, 0xBE, 0xFE, 0xFF, 0xEF, 0xBE, 0xAD, 0xDE,
                                         0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F, 0x00,
                                         0x00, 'a',  'b'};
  EXPECT_EQ(w.Bytes(), expected);
  // Four bytes at Size() - 2 would run past the end, so the patch throws rather than growing the
  // buffer.
  EXPECT_THROW(w.PatchU32(w.Size() - 2, 1), std::out_of_range);
  TByteReader r(w.Bytes());
  r.Skip(1);
  EXPECT_EQ(r.ReadU16(), 0xBEEF);
  EXPECT_EQ(w.Take().size(), expected.size());
}

}  // namespace

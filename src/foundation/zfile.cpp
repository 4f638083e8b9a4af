/*
 * Holds a whole file in memory as a TZfile record. ZReset loads the file and inflates it when it
 * starts with the container header, and ZRewrite starts an empty growable buffer instead.
 * ZBlockRead, ZBlockWrite and ZSeek move one byte position through the buffer, counting in records
 * of record_size bytes. ZClose writes the content back, packed again if it was read packed. The
 * container is four magic bytes, a little-endian packed size, a little-endian unpacked size and
 * then one zlib stream; separate buffer helpers deflate, and inflate with output growing up to a
 * caller's limit.
 */
#include "foundation/zfile.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <zlib.h>

#include "foundation/message.h"
#include "platform/file/safefile.h"

namespace {

constexpr uint8_t kMagic[4] = {'Z', 'L', 'I', 'B'};
// The magic bytes plus two 32-bit sizes.
constexpr std::size_t kHeaderSize = 12;
// Deflate cannot expand by more than 1032 to 1; a stated size beyond that
// bound for the stated stream length is a damaged header.
constexpr int64_t kMaxInflateRatio = 1032;

int32_t ReadI32(const uint8_t* p) {
  const uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                     (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  // A size with the top bit set comes out negative, and InflateContainer rejects it.
  return static_cast<int32_t>(v);
}

// Ends a zlib stream however the code that uses it is left (a failed growth
// throws).
template <int (*End)(z_streamp)>
struct StreamEnd {
  z_stream* stream;
  // End is deflateEnd or inflateEnd; the destructor runs both on normal return and when an
  // exception is thrown.
  ~StreamEnd() { End(stream); }
};

// Rounds up to a multiple of 256: 1 gives 256, 256 stays 256 and 0 stays 0.
int64_t RoundUp256(int64_t n) { return (n + 255) & ~int64_t{255}; }

bool IsContainer(const uint8_t* data, std::size_t size) {
  // The test is strictly greater, so a bare header with no stream byte after it is loaded as plain
  // content.
  return size > kHeaderSize && std::memcmp(data, kMagic, 4) == 0;
}

// Checks the header of a container against the bytes that follow it and
// inflates the stream into exactly the stated number of bytes. False when the
// header is inconsistent or the stream is damaged or of another size.
bool InflateContainer(const uint8_t* file, std::size_t file_size,
                      std::unique_ptr<uint8_t[]>& out, int32_t& out_size) {
  const int32_t packed = ReadI32(file + 4);
  const int32_t unpacked = ReadI32(file + 8);
  if (packed < 0 || unpacked < 0) return false;
  // Both callers check IsContainer first, so file_size exceeds kHeaderSize and the subtraction
  // cannot wrap. Bytes after the packed stream are ignored.
  if (static_cast<std::size_t>(packed) > file_size - kHeaderSize) return false;
  // Example: packed 10 allows at most 10 x 1032 + 1024 = 11344 unpacked bytes.
  if (int64_t{unpacked} > int64_t{packed} * kMaxInflateRatio + 1024) return false;

  // One spare byte shows a stream that inflates to more than stated.
  auto block = std::make_unique_for_overwrite<uint8_t[]>(static_cast<std::size_t>(unpacked) + 1);
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return false;
  zs.next_in = const_cast<Bytef*>(file + kHeaderSize);
  zs.avail_in = static_cast<uInt>(packed);
  zs.next_out = block.get();
  zs.avail_out = static_cast<uInt>(unpacked) + 1;
  // One call with all the input and all the output room. A stream that needs more than unpacked +
  // 1 bytes stops with the output full and without reaching the stream end.
  const int rc = inflate(&zs, Z_FINISH);
  const uLong produced = zs.total_out;
  inflateEnd(&zs);
  // A stream that ends early, runs past the stated size or does not end at all is treated as
  // damaged.
  if (rc != Z_STREAM_END || produced != static_cast<uLong>(unpacked)) return false;
  out = std::move(block);
  out_size = unpacked;
  return true;
}

void ResetRecord(TZfile& f) {
  // Leaves name, record_size and the compressed and damaged flags as they were.
  f.buffer.reset();
  f.size = 0;
  f.position = 0;
  f.capacity = 0;
}

}  // namespace

void ZAssign(TZfile& f, const std::string& name) {
  f.name = name;
  // Only names the file; nothing is read until ZReset.
  f.compressed = false;
}

void ZReset(TZfile& f, uint16_t record_size) {
  ResetRecord(f);
  f.record_size = record_size;
  f.damaged = false;
  std::unique_ptr<uint8_t[]> data;
  std::size_t length = 0;
  std::string error;
  // A read failure throws after ResetRecord has already emptied the record.
  if (ReadWholeFileBlock(f.name, data, length, std::numeric_limits<int32_t>::max(), &error) != 0) {
    throw EInOutError(error);
  }

  if (IsContainer(data.get(), length)) {
    f.compressed = true;
    int32_t unpacked = 0;
    std::unique_ptr<uint8_t[]> content;
    if (InflateContainer(data.get(), length, content, unpacked)) {
      f.buffer = std::move(content);
      f.size = unpacked;
    } else {
      // A damaged container leaves the record with size 0 and compressed set. The message is shown
      // and no exception is thrown.
      f.damaged = true;
      ShowPlainMessage(kZlibErrorMessage);
    }
  } else {
    f.compressed = false;
    f.buffer = std::move(data);
    f.size = static_cast<int32_t>(length);
  }
  // Loaded content fills the buffer exactly, so the first write past the end grows it.
  f.capacity = f.size;
}

void ZRewrite(TZfile& f, uint16_t record_size) {
  ResetRecord(f);
  f.record_size = record_size;
  // Neither reads nor truncates the file; compressed keeps the value set by ZAssign or an earlier
  // ZReset.
  f.buffer = std::make_unique_for_overwrite<uint8_t[]>(kZfileGrowStep);
  f.capacity = kZfileGrowStep;
}

void ZBlockRead(TZfile& f, void* dest, int32_t count) {
  // Reads at most what is left; a short read copies fewer bytes and gives no signal.
  if (count <= 0 || f.position >= f.size) return;
  // count is in records: 3 records of size 4 ask for 12 bytes.
  const int64_t wanted = int64_t{count} * f.record_size;
  const int64_t n = std::min<int64_t>(wanted, f.size - f.position);
  std::memcpy(dest, f.buffer.get() + f.position, static_cast<std::size_t>(n));
  f.position += static_cast<int32_t>(n);
}

void ZBlockWrite(TZfile& f, const void* source, int32_t count) {
  if (count <= 0) return;
  const int64_t n = int64_t{count} * f.record_size;
  const int64_t end = int64_t{f.position} + n;
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  // Checked before any growth, so the record is unchanged when this throws.
  if (end > kMax) throw EInOutError("Cannot write \"" + f.name + "\": content too large");
  // Example: capacity 1000 and end 1500 with grow step S give a new capacity of max(1500 + S,
  // 2000), capped at the int32 maximum.
  if (end > f.capacity) {
    // At least the fixed step, and geometric so long contents copy little.
    const int64_t grown = std::min(kMax, std::max(end + kZfileGrowStep,
                                                  int64_t{f.capacity} * 2));
    auto block = std::make_unique_for_overwrite<uint8_t[]>(static_cast<std::size_t>(grown));
    // ZSeek never puts position past size, so copying size bytes keeps all the written content.
    if (f.size > 0) std::memcpy(block.get(), f.buffer.get(), static_cast<std::size_t>(f.size));
    f.buffer = std::move(block);
    f.capacity = static_cast<int32_t>(grown);
  }
  std::memcpy(f.buffer.get() + f.position, source, static_cast<std::size_t>(n));
  f.position = static_cast<int32_t>(end);
  // A write inside the existing content leaves size as it was.
  f.size = std::max(f.size, f.position);
}

// Clamped to 0..size, so the position never points past the content.
void ZSeek(TZfile& f, int32_t position) { f.position = std::clamp(position, 0, f.size); }

int32_t ZFilePos(const TZfile& f) { return f.position; }

int32_t ZFileSize(const TZfile& f) { return f.size; }

std::span<const uint8_t> ZContent(const TZfile& f) {
  // An empty record gives an empty span with no buffer pointer.
  if (f.size <= 0) return {};
  return {f.buffer.get(), static_cast<std::size_t>(f.size)};
}

void ZClose(TZfile& f, bool save) {
  // The buffer is moved out first, so the record is already reset even if the save throws.
  std::unique_ptr<uint8_t[]> content = std::move(f.buffer);
  const std::span<const uint8_t> bytes(content.get(), static_cast<std::size_t>(std::max(f.size, 0)));
  ResetRecord(f);
  if (!save) return;
  std::string error;
  bool ok = false;
  // The file is saved in the form it was read: packed content is packed again at level 9.
  if (f.compressed) {
    const std::vector<uint8_t> packed = ZBuildContainer(bytes);
    ok = SafeReplaceFile(f.name, packed, &error);
  } else {
    ok = SafeReplaceFile(f.name, bytes, &error);
  }
  // A failed replace throws with its description as the message.
  if (!ok) throw EInOutError(error);
}

bool ZParseContainer(std::span<const uint8_t> file, std::vector<uint8_t>& out, bool& ok) {
  out.clear();
  ok = false;
  // The return value tells whether the bytes are a container, and ok tells whether they inflated.
  // Bytes that are not a container give false, ok false and an empty out.
  if (!IsContainer(file.data(), file.size())) return false;
  std::unique_ptr<uint8_t[]> content;
  int32_t size = 0;
  ok = InflateContainer(file.data(), file.size(), content, size);
  if (ok) out.assign(content.get(), content.get() + size);
  return true;
}

namespace {

// Deflates at level 9 into out from offset on; out ends right after the stream.
void DeflateInto(const void* input, int32_t input_size, std::vector<uint8_t>& out, std::size_t offset) {
  const int64_t in_size = std::max<int32_t>(input_size, 0);
  // The first output size is in + in / 10 + 12, rounded up to 256: 1000 bytes give 1112, rounded
  // to 1280.
  out.resize(offset + static_cast<std::size_t>(RoundUp256(in_size + in_size / 10 + 12)));
  z_stream zs{};
  if (deflateInit(&zs, 9) != Z_OK) {
    out.clear();
    throw ECompressionError();
  }
  const StreamEnd<deflateEnd> end_stream{&zs};
  zs.next_in = static_cast<Bytef*>(const_cast<void*>(input));
  zs.avail_in = static_cast<uInt>(in_size);
  zs.next_out = out.data() + offset;
  zs.avail_out = static_cast<uInt>(out.size() - offset);
  for (;;) {
    const int rc = deflate(&zs, Z_FINISH);
    if (rc == Z_STREAM_END) break;
    // Z_BUF_ERROR only means no progress for lack of room. When the output is full the loop adds
    // 256 bytes and calls deflate again.
    if (rc < 0 && rc != Z_BUF_ERROR) {
      out.clear();
      throw ECompressionError();
    }
    if (zs.avail_out == 0) {
      const std::size_t used = out.size();
      out.resize(used + 256);
      zs.next_out = out.data() + used;
      zs.avail_out = 256;
    }
  }
  // Trims the output to the stream's real length.
  out.resize(offset + static_cast<std::size_t>(zs.total_out));
}

}  // namespace

std::vector<uint8_t> ZBuildContainer(std::span<const uint8_t> content) {
  // The header holds 32-bit sizes, and DeflateInto takes an int32 length.
  if (content.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
    throw ECompressionError();
  }
  std::vector<uint8_t> file;
  DeflateInto(content.data(), static_cast<int32_t>(content.size()), file, kHeaderSize);
  const auto packed = static_cast<uint32_t>(file.size() - kHeaderSize);
  const auto unpacked = static_cast<uint32_t>(content.size());
  // The header is filled last, once the packed length is known; both sizes are little-endian.
  for (std::size_t i = 0; i < 4; ++i) {
    file[i] = kMagic[i];
    file[4 + i] = static_cast<uint8_t>(packed >> (8 * i));
    file[8 + i] = static_cast<uint8_t>(unpacked >> (8 * i));
  }
  return file;
}

void DeflateBuffer(const void* input, int32_t input_size, std::vector<uint8_t>& out) {
  DeflateInto(input, input_size, out, 0);
}

namespace {

bool InflateGrowing(const void* input, int32_t input_size, int32_t estimate,
                    std::vector<uint8_t>& out, int32_t limit) {
  const int64_t in_size = std::max<int32_t>(input_size, 0);
  // The growth step is the input size rounded up to 256, and at least 256.
  const int64_t step = std::max<int64_t>(RoundUp256(in_size), 256);
  const int64_t cap = std::max<int32_t>(limit, 0);
  // Without an estimate, the first try is one step long.
  int64_t first = estimate > 0 ? estimate : step;
  // Room for one byte past the limit tells a stream that goes beyond it.
  first = std::min(first, cap + 1);
  out.resize(static_cast<std::size_t>(first));
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return false;
  const StreamEnd<inflateEnd> end_stream{&zs};
  zs.next_in = static_cast<Bytef*>(const_cast<void*>(input));
  zs.avail_in = static_cast<uInt>(in_size);
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  bool ok = false;
  for (;;) {
    const int rc = inflate(&zs, Z_NO_FLUSH);
    if (rc == Z_STREAM_END) {
      ok = true;
      break;
    }
    // A stream that asks for a preset dictionary fails, the same as a data error.
    if (rc == Z_NEED_DICT || (rc < 0 && rc != Z_BUF_ERROR)) break;
    if (zs.avail_out != 0) break;  // input ran out before the stream ended
    const int64_t used = static_cast<int64_t>(out.size());
    if (used > cap) break;  // more than the limit
    // Growth stops at cap + 1 bytes, so a stream that fills that extra byte is over the limit. It
    // is caught on the next round or by the check after the loop.
    const int64_t grown = std::min(used + step, cap + 1);
    out.resize(static_cast<std::size_t>(grown));
    zs.next_out = out.data() + used;
    zs.avail_out = static_cast<uInt>(grown - used);
  }
  const uLong produced = zs.total_out;
  // Example: with limit 100, a stream that ends after producing 101 bytes still fails.
  if (ok && produced > static_cast<uLong>(cap)) ok = false;
  // Trims away the spare room.
  if (ok) out.resize(static_cast<std::size_t>(produced));
  return ok;
}

}  // namespace

bool InflateBuffer(const void* input, int32_t input_size, int32_t estimate,
                   std::vector<uint8_t>& out, int32_t limit) {
  // out is cleared only here; after a failure it holds the buffer as last grown.
  out.clear();
  try {
    return InflateGrowing(input, input_size, estimate, out, limit);
  } catch (const std::bad_alloc&) {
    return false;  // running out of memory while growing is a failed inflate
  }
}

// Whole-file buffer with the optional "ZLIB" container, and the whole-buffer
// zlib compression pair.
//
// A file is read whole when opened (ZReset) and written whole when closed
// (ZClose with save): reads, writes and seeks in between work on memory only.
// Container layout: "ZLIB", compressed size, uncompressed size (32-bit
// little-endian each), then one zlib stream. A file of 12 bytes or fewer, or
// one that does not begin with the magic, is plain bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// Input/output failure of the operating system (open, read, write, replace).
class EInOutError : public std::runtime_error {
 public:
  explicit EInOutError(const std::string& what) : std::runtime_error(what) {}
};

class EZlibError : public std::runtime_error {
 public:
  EZlibError() : std::runtime_error("error") {}
};
class ECompressionError : public EZlibError {};
class EDecompressionError : public EZlibError {};

// The text shown when a container's stream cannot be decompressed.
inline constexpr const char* kZlibErrorMessage = "Zlib Error, your compressed data has errors!";
inline constexpr int32_t kZfileGrowStep = 262144;

struct TZfile {
  std::string name;
  // After ZReset: whether the file was a container. Before ZClose with save:
  // chooses the stored form.
  bool compressed = false;
  // After ZReset: the file was a container whose stream could not be
  // decompressed (it then reads as empty).
  bool damaged = false;
  std::unique_ptr<uint8_t[]> buffer;
  int32_t size = 0;
  int32_t position = 0;
  int32_t capacity = 0;
  uint16_t record_size = 1;
};

// Stores the name; touches no disk.
void ZAssign(TZfile& f, const std::string& name);
// Reads the whole file (read-only access) and recognises the container.
// A damaged container shows kZlibErrorMessage, sets compressed and reads as
// empty. Throws EInOutError when the file cannot be opened or read.
void ZReset(TZfile& f, uint16_t record_size = 1);
// Starts an empty content of 256 KiB capacity. The file on disk is not
// touched until ZClose with save; the compressed flag is kept.
void ZRewrite(TZfile& f, uint16_t record_size = 1);
// Copies count records from the position; a read past the end copies only
// what is left and leaves the rest of dest untouched.
void ZBlockRead(TZfile& f, void* dest, int32_t count);
void ZBlockWrite(TZfile& f, const void* source, int32_t count);
void ZSeek(TZfile& f, int32_t position);  // clamped to 0 .. size
int32_t ZFilePos(const TZfile& f);
int32_t ZFileSize(const TZfile& f);
// With save: writes the content (container when compressed) to a temporary
// file beside the target and renames it over the target; on failure the old
// file stays as it was and EInOutError is thrown. In every case the record is
// closed first: buffer freed, size, position and capacity 0.
void ZClose(TZfile& f, bool save);

// The valid bytes of an open record.
std::span<const uint8_t> ZContent(const TZfile& f);

// Parses whole file bytes as ZReset does. Returns true when they are a
// container; then ok tells whether the stream decompressed to exactly the
// stated size (out holds it) or was damaged (out is empty).
bool ZParseContainer(std::span<const uint8_t> file, std::vector<uint8_t>& out, bool& ok);

// Builds the container bytes for a content.
std::vector<uint8_t> ZBuildContainer(std::span<const uint8_t> content);

// zlib stream at level 9 of the input. Throws ECompressionError on a zlib
// failure (out is then empty).
void DeflateBuffer(const void* input, int32_t input_size, std::vector<uint8_t>& out);
// Inflates one zlib stream. The output starts at the estimate (or the input
// size rounded up to 256 when the estimate is 0) and grows by the rounded
// input size. False on damaged or incomplete data, or when the output would
// exceed limit bytes; out then holds no valid data.
bool InflateBuffer(const void* input, int32_t input_size, int32_t estimate,
                   std::vector<uint8_t>& out, int32_t limit = INT32_MAX);

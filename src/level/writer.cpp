// Writing a level in the file layout of its version code.
#include <exception>
#include <string>

#include "foundation/safefile.h"
#include "foundation/zfile.h"
#include "level/codec_tables.h"

namespace {

// The version code for saving under a new name: codes 1-5 follow the version
// word and the name; TR4 and TRC levels keep their code.
int32_t SaveVersionCode(const Ttrlevel& L, std::string_view name) {
  switch (L.VersionWord) {
    case 0x20:
    case 0x2D:
    case 0xFF080038u:
    case 0xFF180038u:
      return LevelVersionCode(L.VersionWord, name);
    default:
      return L.VersionCode;
  }
}

// `bytes` of a block, zero-padded when the block holds fewer.
std::span<const uint8_t> Block(const std::vector<uint8_t>& block, std::size_t bytes,
                               std::vector<uint8_t>& padded) {
  if (block.size() >= bytes) return {block.data(), bytes};
  padded.assign(bytes, 0);
  std::copy(block.begin(), block.end(), padded.begin());
  return padded;
}

void WriteChunk(TByteWriter& w, std::span<const uint8_t> data, uint32_t& size, uint32_t& packed) {
  std::vector<uint8_t> stream;
  DeflateBuffer(data.data(), static_cast<int32_t>(data.size()), stream);
  size = static_cast<uint32_t>(data.size());
  packed = static_cast<uint32_t>(stream.size());
  w.WriteU32(size);
  w.WriteU32(packed);
  w.WriteBytes(stream);
}

bool WriteClassicRoom(TByteWriter& w, troom& room, int32_t code) {
  TLevelOut io(w);
  room.DataSize = static_cast<uint32_t>(
      (room.NumVertices * ClassicVertexBytes(code) + room.NumRectangles * 10u +
       room.NumTriangles * 8u + room.NumSprites * 4u + 8) / 2);
  w.WriteI32(room.X);
  w.WriteI32(room.Z);
  w.WriteI32(room.YBottom);
  w.WriteI32(room.YTop);
  w.WriteU32(room.DataSize);
  return XferClassicRoomBody(io, room, code);
}

bool WriteRooms(Ttrlevel& L, TByteWriter& w, int32_t code) {
  double gauge = 0.0;
  if (L.Rooms.size() < L.NumRooms) L.Rooms.resize(L.NumRooms);
  for (uint16_t i = 0; i < L.NumRooms; ++i) {
    troom& room = L.Rooms[i];
    if (!(code == TRC ? WriteTrcRoom(w, room) : WriteClassicRoom(w, room, code))) return false;
    gauge += 30.0 / L.NumRooms;
    L.SetGauge(50 + static_cast<int32_t>(gauge));
  }
  L.SetGauge(80);
  return true;
}

// The level data of codes 1-7 (for code 7 with the TRC header block in
// front), after the pages of codes 1-5.
bool WriteLevelData(Ttrlevel& L, TByteWriter& w, int32_t code) {
  std::size_t sizes_at = 0;
  if (code == TRC) {
    w.WriteBytes(L.TrcHeader.data(), L.TrcHeader.size());
    sizes_at = w.Size();
    w.WriteU32(L.TrcLevelDataSize);
    w.WriteU32(L.TrcLevelDataPacked);
    w.WriteU32(0);
    w.WriteU32(L.NumRooms);
  } else {
    w.WriteU32(L.LevelDataLead);
    w.WriteU16(L.NumRooms);
  }
  if (!WriteRooms(L, w, code)) return false;
  TLevelOut io(w);
  if (!XferTables(io, L, code)) return false;
  if (code == TRC) {
    w.WriteU32(0xCDCDCDCDu);
    const uint32_t size = static_cast<uint32_t>(w.Size() - (sizes_at + 8));
    L.TrcLevelDataSize = L.TrcLevelDataPacked = size;
    w.PatchU32(sizes_at, size);
    w.PatchU32(sizes_at + 4, size);
  }
  return true;
}

}  // namespace

uint8_t Ttrlevel::SaveToBuffer(std::string_view fileName, std::vector<uint8_t>& out) {
  out.clear();
  SetGauge(0);
  if (!IsLoaded()) return kLevelSaveNotLoaded;
  VersionCode = SaveVersionCode(*this, fileName);
  const int32_t code = VersionCode;
  std::vector<uint8_t> padded;
  TByteWriter w(std::size_t{4} + Pages8.size() + Pages16.size() + SampleData.size() + (1u << 20));
  bool ok = true;
  if (code <= TR3) {
    w.WriteU32(VersionWord);
    if (code >= TR2) {
      w.WriteBytes(Palette.data(), Palette.size());
      w.WriteBytes(Palette16.data(), Palette16.size());
    }
    w.WriteU32(NumPages);
    SetGauge(30);
    w.WriteBytes(Block(Pages8, PageBytes, padded));
    if (code >= TR2) w.WriteBytes(Block(Pages16, std::size_t{NumPages} * 131072, padded));
    SetGauge(50);
    ok = WriteLevelData(*this, w, code);
  } else {
    TByteWriter data(std::size_t{1} << 21);
    ok = WriteLevelData(*this, data, code);
    if (ok) {
      w.WriteU32(VersionWord);
      w.WriteU16(NumRoomPages);
      w.WriteU16(NumObjectPages);
      w.WriteU16(NumBumpPages);
      WriteChunk(w, Block(Pages32, std::size_t{PageBytes} * 4, padded), Pages32Size, Pages32Packed);
      WriteChunk(w, Block(Pages16, std::size_t{PageBytes} * 2, padded), Pages16Size, Pages16Packed);
      WriteChunk(w, Block(PagesMisc, PagesMiscSize, padded), PagesMiscSize, PagesMiscPacked);
      if (code == TR4) {
        uint32_t size = 0, packed = 0;
        WriteChunk(w, data.Bytes(), size, packed);
      } else {
        w.WriteBytes(data.Bytes());
      }
      w.WriteU32(NumSamples);
      w.WriteBytes(Block(SampleData, SampleDataSize, padded));
    }
  }
  if (!ok) {
    SetGauge(0);
    return kLevelSaveFailed;
  }
  SetGauge(100);
  out = w.Take();
  SetGauge(0);
  return kLevelSaveOk;
}

uint8_t Ttrlevel::SaveToFile(const std::string& fileName) {
  std::vector<uint8_t> bytes;
  try {
    const uint8_t result = SaveToBuffer(fileName, bytes);
    if (result != kLevelSaveOk) return result;
  } catch (const std::exception&) {  // compression or memory failure
    SetGauge(0);
    return kLevelSaveFailed;
  }
  return SafeReplaceFile(fileName, bytes) ? kLevelSaveOk : kLevelSaveFailed;
}

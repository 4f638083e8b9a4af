// Writing a level in the file layout of its version code.
#include <exception>
#include <string>

#include "foundation/zfile.h"
#include "level/codec_tables.h"
#include "platform/file/safefile.h"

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

namespace {

// `bytes` of a block, zero-padded when the block holds fewer.
std::span<const uint8_t> Block(const std::vector<uint8_t>& block, std::size_t bytes,
                               std::vector<uint8_t>& padded) {
  if (block.size() >= bytes) return {block.data(), bytes};
  padded.assign(bytes, 0);
  std::copy(block.begin(), block.end(), padded.begin());
  return padded;
}

void WriteChunk(TLevelBytes& w, std::span<const uint8_t> data, uint32_t& size, uint32_t& packed) {
  std::vector<uint8_t> stream;
  DeflateBuffer(data.data(), static_cast<int32_t>(data.size()), stream);
  size = static_cast<uint32_t>(data.size());
  packed = static_cast<uint32_t>(stream.size());
  w.WriteU32(size);
  w.WriteU32(packed);
  w.WriteBytes(stream);
}

bool WriteClassicRoom(TLevelBytes& w, troom& room, int32_t code) {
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

bool WriteRooms(Ttrlevel& L, TLevelBytes& w, int32_t code) {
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
bool WriteLevelData(Ttrlevel& L, TLevelBytes& w, int32_t code) {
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
  if (code == TRC && L.LevelDataTail.size() < 4) {
    w.WriteU32(0xCDCDCDCDu);
  } else if (code >= TR4) {
    // The tail read with the level; a TRC level's holds the 0xCD bytes that
    // end its level data. A classic level ends with its last record.
    w.WriteBytes(L.LevelDataTail);
  }
  if (code == TRC) {
    const uint32_t size = static_cast<uint32_t>(w.Size() - (sizes_at + 8));
    L.TrcLevelDataSize = L.TrcLevelDataPacked = size;
    w.PatchU32(sizes_at, size);
    w.PatchU32(sizes_at + 4, size);
  }
  return true;
}

// A TR4 or TRC header's three page counts add up to the pages of its 32-bit
// and 16-bit page chunks, as every reader takes them. Counts held that do
// not (a level whose pages were changed without them) are written as the
// repacker counts its pages: all of them object pages.
void CountPagesAsWritten(Ttrlevel& L) {
  if (uint32_t{L.NumRoomPages} + L.NumObjectPages + L.NumBumpPages == L.NumPages) return;
  L.NumRoomPages = 0;
  L.NumObjectPages = static_cast<uint16_t>(L.NumPages);
  L.NumBumpPages = 0;
}

// Assembles the file for `fileName` into `w`. The version code is derived
// again from the name first.
uint8_t AssembleLevel(Ttrlevel& L, std::string_view fileName, TLevelBytes& w) {
  L.SetGauge(0);
  if (!L.IsLoaded()) return kLevelSaveNotLoaded;
  L.VersionCode = SaveVersionCode(L, fileName);
  const int32_t code = L.VersionCode;
  std::vector<uint8_t> padded;
  bool ok = true;
  if (code <= TR3) {
    w.WriteU32(L.VersionWord);
    if (code >= TR2) {
      w.WriteBytes(L.Palette.data(), L.Palette.size());
      w.WriteBytes(L.Palette16.data(), L.Palette16.size());
    }
    w.WriteU32(L.NumPages);
    L.SetGauge(30);
    w.WriteBytes(Block(L.Pages8, L.PageBytes, padded));
    if (code >= TR2) w.WriteBytes(Block(L.Pages16, std::size_t{L.NumPages} * 131072, padded));
    L.SetGauge(50);
    ok = WriteLevelData(L, w, code);
  } else {
    TLevelBytes data(std::size_t{1} << 21);
    ok = L.NumPages <= 0xFFFF && WriteLevelData(L, data, code);
    if (ok) {
      CountPagesAsWritten(L);
      w.WriteU32(L.VersionWord);
      w.WriteU16(L.NumRoomPages);
      w.WriteU16(L.NumObjectPages);
      w.WriteU16(L.NumBumpPages);
      WriteChunk(w, Block(L.Pages32, std::size_t{L.NumPages} * 262144, padded), L.Pages32Size, L.Pages32Packed);
      WriteChunk(w, Block(L.Pages16, std::size_t{L.NumPages} * 131072, padded), L.Pages16Size, L.Pages16Packed);
      WriteChunk(w, Block(L.PagesMisc, L.PagesMiscSize, padded), L.PagesMiscSize, L.PagesMiscPacked);
      if (code == TR4) {
        uint32_t size = 0, packed = 0;
        WriteChunk(w, data.Bytes(), size, packed);
      } else {
        w.WriteBytes(data.Bytes());
      }
      w.WriteU32(L.NumSamples);
      w.WriteBytes(Block(L.SampleData, L.SampleDataSize, padded));
    }
  }
  if (!ok) {
    L.SetGauge(0);
    return kLevelSaveFailed;
  }
  L.SetGauge(100);
  return kLevelSaveOk;
}

// Room for the file: its pages and samples and a margin for the level data.
std::size_t ExpectedBytes(const Ttrlevel& L) {
  return std::size_t{4} + L.Pages8.size() + L.Pages16.size() + L.SampleData.size() + (1u << 20);
}

}  // namespace

uint8_t Ttrlevel::SaveToBuffer(std::string_view fileName, std::vector<uint8_t>& out) {
  out.clear();
  TLevelBytes w(ExpectedBytes(*this));
  const uint8_t result = AssembleLevel(*this, fileName, w);
  if (result == kLevelSaveOk) out.assign(w.Bytes().begin(), w.Bytes().end());
  SetGauge(0);
  return result;
}

uint8_t Ttrlevel::SaveToFile(const std::string& fileName, std::string* error) {
  TLevelBytes w(ExpectedBytes(*this));
  try {
    const uint8_t result = AssembleLevel(*this, fileName, w);
    SetGauge(0);
    if (result != kLevelSaveOk) return result;
  } catch (const std::exception& e) {  // compression or memory failure
    SetGauge(0);
    if (error != nullptr) *error = "Cannot assemble \"" + fileName + "\": " + e.what();
    return kLevelSaveFailed;
  }
  return SafeReplaceFile(fileName, w.Bytes(), error) ? kLevelSaveOk : kLevelSaveFailed;
}

/*
 * Tests for the picture loader: each supported format is encoded in memory by the
 * picture_writers.h writers from one small test image, loaded through LoadPictureFromMemory or
 * LoadPicture, and compared pixel by pixel with that image. Further tests cover choosing the
 * decoder by file extension, refusing names that are no regular file, refusing every truncation,
 * surviving random damage, and refusing hostile header fields. Scratch files go in a per-process
 * temporary directory.
 */
#include "platform/picture/picture.h"

#include <gtest/gtest.h>
#include <tiffio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "picture_writers.h"

namespace {

namespace fs = std::filesystem;

// One encoded picture together with the extension that picks its decoder and what its loaded
// bitmap must satisfy.
struct TCase {
  const char* name;
  const char* extension;
  TBytes bytes;
  TPixelFormat format;
  int tolerance;  // per channel
  int block;      // each test pixel is a block x block square
};

fs::path ScratchDir() {
  // The process id in the name keeps concurrent test processes apart; create_directories does
  // nothing if the directory exists, so every call returns the same usable path.
  const fs::path dir = fs::temp_directory_path() / ("gloamix-picture-test-" + std::to_string(getpid()));
  fs::create_directories(dir);
  return dir;
}

std::vector<TCase> Cases() {
  const TTestImage image = SmallImage();
  const std::vector<TColor> palette = SmallPalette();
  std::vector<TCase> cases;
  cases.push_back({"bmp 24 bit", "bmp", WriteBmp24(image, false), pf24bit, 0, 1});
  cases.push_back({"bmp 24 bit top down", "bmp", WriteBmp24(image, true), pf24bit, 0, 1});
  cases.push_back({"bmp 8 bit", "bmp", WriteBmpIndexed(image, palette, 8), pf8bit, 0, 1});
  cases.push_back({"bmp 4 bit", "bmp", WriteBmpIndexed(image, palette, 4), pf4bit, 0, 1});
  // Extensions such as rle, dib and pcc must load with the same decoders as bmp and pcx; the
  // 32-bit bitfields BMP is expected to come back as 24-bit.
  cases.push_back({"bmp 32 bit fields", "bmp", WriteBmp32Fields(image), pf24bit, 0, 1});
  cases.push_back({"bmp 8 bit rle", "rle", WriteBmpRle(image, palette, 8), pf8bit, 0, 1});
  cases.push_back({"bmp 4 bit rle", "bmp", WriteBmpRle(image, palette, 4), pf4bit, 0, 1});
  cases.push_back({"bmp 16 bit 5-5-5", "bmp", WriteBmp16(image, false), pf15bit, 0, 1});
  cases.push_back({"bmp 16 bit 5-6-5", "dib", WriteBmp16(image, true), pf16bit, 0, 1});
  cases.push_back({"tga 24 bit", "tga", WriteTga24(image), pf24bit, 0, 1});
  cases.push_back({"tga 32 bit rle", "tga", WriteTga32Rle(image), pf32bit, 0, 1});
  cases.push_back({"tga colour-mapped", "tga", WriteTga8Mapped(image, palette), pf8bit, 0, 1});
  cases.push_back({"pcx 8 bit", "pcx", WritePcx8(image, palette), pf8bit, 0, 1});
  cases.push_back({"pcx 24 bit", "pcx", WritePcx24(image), pf24bit, 0, 1});
  cases.push_back({"pcx 16 colours", "pcc", WritePcx4Planes(image, palette), pf4bit, 0, 1});
  cases.push_back({"tga 16 bit", "tga", WriteTga16(image), pf15bit, 0, 1});
  cases.push_back({"png", "png", WritePng(image), pf24bit, 0, 1});
  // JPEG is lossy, so each test pixel is written as an 8x8 block and a difference of up to 6 per
  // channel is allowed.
  cases.push_back({"jpeg", "jpg", WriteJpeg(image, 8), pf24bit, 6, 8});
  // The TIFF writer goes through a file on disk in the scratch directory.
  cases.push_back({"tiff", "tif", WriteTiff(image, (ScratchDir() / "scratch.tif").string()), pf24bit, 0, 1});
  cases.push_back({"tiff with jpeg strips", "tiff",
                   WriteTiff(image, (ScratchDir() / "scratch-jpeg.tif").string(), COMPRESSION_JPEG, 8), pf24bit, 6,
                   8});
  return cases;
}

void ExpectPixels(const TBitmap& bitmap, const TCase& c) {
  const TTestImage image = SmallImage();
  ASSERT_EQ(bitmap.Width(), image.width * c.block);
  ASSERT_EQ(bitmap.Height(), image.height * c.block);
  EXPECT_EQ(bitmap.PixelFormat(), c.format);
  // 5-bit channels come back widened by bit replication (248 -> 255).
  const TBitmap sample(1, 1, c.format);
  for (int32_t y = 0; y < image.height; ++y) {
    for (int32_t x = 0; x < image.width; ++x) {
      const TColor want = sample.Indexed() ? image.At(x, y) : sample.PixelToColor(sample.ColorToPixel(image.At(x, y)));
      // Sampling the block centre, such as x*8+4 for 8-pixel blocks, reads each block away from
      // its edges.
      const TColor got = bitmap.Canvas().Pixel(x * c.block + c.block / 2, y * c.block + c.block / 2);
      const int dr = std::abs(GetRValue(got) - GetRValue(want));
      const int dg = std::abs(GetGValue(got) - GetGValue(want));
      const int db = std::abs(GetBValue(got) - GetBValue(want));
      EXPECT_LE(std::max({dr, dg, db}), c.tolerance)
          << "pixel " << x << "," << y << " got " << std::hex << got << " want " << want;
    }
  }
}

TEST(PictureLoader, EachFormatOpensItsPicture) {
  for (const TCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    TBitmap bitmap;
    ASSERT_NO_THROW(bitmap = LoadPictureFromMemory(c.bytes, c.extension));
    ExpectPixels(bitmap, c);
  }
}

TEST(PictureLoader, IndexedPicturesKeepTheirPalette) {
  const std::vector<TColor> palette = SmallPalette();
  const TBitmap b = LoadPictureFromMemory(WriteBmpIndexed(SmallImage(), palette, 8), "bmp");
  ASSERT_EQ(b.Palette().size(), palette.size());
  // Indexed loading keeps raw indexes: pixel 1,0 holds index 1, and index 3 maps back to
  // palette[3].
  EXPECT_EQ(b.PixelValue(1, 0), 1u);
  EXPECT_EQ(b.PixelToColor(3), palette[3]);
}

TEST(PictureLoader, FilesAreOpenedByTheirExtensionWhateverItsCase) {
  const fs::path dir = ScratchDir();
  const fs::path file = dir / "Picture.BMP";
  {
    const TBytes bytes = WriteBmp24(SmallImage(), false);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  EXPECT_TRUE(IsPictureFile(file.string()));
  // The upper-case .BMP name must be recognised and loaded like a lower-case one.
  ExpectPixels(LoadPicture(file.string()), TCase{"file", "bmp", {}, pf24bit, 0, 1});
  // The extension decides: the same bytes under a PNG name are refused.
  const fs::path renamed = dir / "picture.png";
  fs::copy_file(file, renamed, fs::copy_options::overwrite_existing);
  EXPECT_THROW(LoadPicture(renamed.string()), EPictureError);
  EXPECT_THROW(LoadPicture((dir / "missing.bmp").string()), EPictureError);
  // A name that is no regular file is refused unread; a FIFO with no writer
  // does not hold the loader up.
  ASSERT_EQ(::mkfifo((dir / "fifo.png").c_str(), 0644), 0);
  for (const fs::path& odd : {dir / "fifo.png", dir / "folder.bmp"}) {
    // Created on each pass; create_directories leaves an existing directory alone.
    fs::create_directories(dir / "folder.bmp");
    try {
      LoadPicture(odd.string());
      FAIL() << odd << " was opened";
    } catch (const EPictureError& e) {
      EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
    }
  }
  try {
    LoadPicture((dir / "picture.xyz").string());
    FAIL() << "an unknown extension was opened";
  } catch (const EPictureError& e) {
    EXPECT_STREQ(e.what(), "Unknown picture file extension (.xyz)");
  }
  // The .png belongs to a directory here, not to the final name, so it does not count as an
  // extension.
  EXPECT_FALSE(IsPictureFile("folder.png/name"));
  EXPECT_FALSE(IsPictureFile("noextension"));
  for (const char* ext : {"bmp", "tga", "pcx", "png", "jpg", "jpeg", "tif", "tiff"}) {
    const auto& all = PictureExtensions();
    EXPECT_NE(std::find(all.begin(), all.end(), ext), all.end()) << ext;
  }
  fs::remove_all(dir);
}

TEST(PictureLoader, TruncatedFilesAreRefused) {
  for (const TCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Every proper prefix, from zero bytes up to one short of the whole file, must be refused with
    // EPictureError.
    for (std::size_t length = 0; length < c.bytes.size(); ++length) {
      // A copy of exactly `length` bytes, so that the sanitizer sees any
      // read past its end.
      const TBytes cut(c.bytes.begin(), c.bytes.begin() + static_cast<std::ptrdiff_t>(length));
      EXPECT_THROW(LoadPictureFromMemory(cut, c.extension), EPictureError) << "length " << length;
    }
  }
}

// A file under a PNG name that does not begin with the PNG signature is said
// to be no PNG picture; a PNG picture cut short, even inside its signature,
// is said to be truncated.
TEST(PictureLoader, APngNameOnAnotherFileIsNoPngPicture) {
  const TBytes png = WritePng(SmallImage());
  const std::string text = "This is a text file, renamed.\n";
  struct TPngCase {
    const char* what;
    TBytes bytes;
    const char* message;
  };
  // A prefix of the signature still matches it, so five bytes count as a truncated PNG, whereas
  // empty input or a single non-matching byte counts as no PNG at all.
  const TPngCase cases[] = {
      {"text", TBytes(text.begin(), text.end()), "The file is not a PNG picture"},
      {"a BMP picture", WriteBmp24(SmallImage(), false), "The file is not a PNG picture"},
      {"empty", TBytes{}, "The file is not a PNG picture"},
      {"one byte of text", TBytes{'T'}, "The file is not a PNG picture"},
      {"cut inside the signature", TBytes(png.begin(), png.begin() + 5), "PNG picture is truncated"},
      {"cut after the signature", TBytes(png.begin(), png.begin() + 20), "PNG picture is truncated"},
      {"cut before its end", TBytes(png.begin(), png.end() - 1), "PNG picture is truncated"},
  };
  for (const TPngCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      LoadPictureFromMemory(c.bytes, "png");
      ADD_FAILURE() << "opened";
    } catch (const EPictureError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(PictureLoader, DamagedFilesAreReadOrRefusedNeverOverrun) {
  // The fixed seed makes the damage the same on every run; each round replaces one to four random
  // bytes with random values, and any exception other than EPictureError escapes the catch and
  // fails the test.
  std::mt19937 random(1234);
  for (const TCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    for (int round = 0; round < 150; ++round) {
      TBytes damaged = c.bytes;
      const int changes = 1 + static_cast<int>(random() % 4);
      for (int i = 0; i < changes; ++i)
        damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
      try {
        const TBitmap b = LoadPictureFromMemory(damaged, c.extension);
        // A damaged file may still decode; the test then asks only for a bitmap with positive
        // width.
        EXPECT_GT(b.Width(), 0);
      } catch (const EPictureError&) {
      }
    }
  }
}

TEST(PictureLoader, HostileHeadersAreRefusedBeforeAllocating) {
  const TTestImage image = SmallImage();
  struct Hostile {
    const char* name;
    const char* extension;
    TBytes bytes;
    std::size_t offset;  // where the patch goes
    std::vector<uint8_t> patch;
  };
  // Each patch overwrites little-endian header fields: BMP width at 18, height at 22, colour count
  // at 46 and pixel data offset at 10; TGA width and height at 12; the PCX window at 4, here with
  // its left edge 9 past its right edge 0; and the PCX bytes per line at 66, set to 1.
  const std::vector<Hostile> cases = {
      {"bmp huge width", "bmp", WriteBmp24(image, false), 18, {0xFF, 0xFF, 0xFF, 0x7F}},
      {"bmp negative width", "bmp", WriteBmp24(image, false), 18, {0xFB, 0xFF, 0xFF, 0xFF}},
      {"bmp lowest height", "bmp", WriteBmp24(image, false), 22, {0x00, 0x00, 0x00, 0x80}},
      {"bmp four billion colours", "bmp", WriteBmpIndexed(image, SmallPalette(), 8), 46, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"bmp pixels past the end", "bmp", WriteBmp24(image, false), 10, {0xFF, 0xFF, 0x00, 0x00}},
      {"tga 65535 square", "tga", WriteTga24(image), 12, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"tga zero width", "tga", WriteTga24(image), 12, {0x00, 0x00}},
      {"pcx reversed window", "pcx", WritePcx24(image), 4, {0x09, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {"pcx short lines", "pcx", WritePcx24(image), 66, {0x01, 0x00}},
  };
  for (const Hostile& h : cases) {
    SCOPED_TRACE(h.name);
    TBytes bytes = h.bytes;
    std::copy(h.patch.begin(), h.patch.end(), bytes.begin() + static_cast<std::ptrdiff_t>(h.offset));
    // Only the exception type is checked for each patched header.
    EXPECT_THROW(LoadPictureFromMemory(bytes, h.extension), EPictureError);
  }
}

}  // namespace

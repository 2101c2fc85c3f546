// PNG image data deflated in bands on several threads: the file reads back
// exactly, it is no larger than the one libpng writes on one thread, and
// cancelling or a failing sink end the work with their codes.
#include "imaging/PngBands.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>

#include "imaging/DibView.h"
#include "platform/WorkerPool.h"
#include "tests/imaging/ImagingTestSupport.h"
#include "tests/support/Pictures.h"

using namespace imaging_test;
using imaging::PngBandRows;

namespace {

class PngBandsTest : public testing::Test {
 protected:
  void TearDown() override { SetEngineThreads(0); }
};

uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
// Offsets of the chunks of one type.
std::vector<size_t> Chunks(const std::vector<uint8_t>& png, const char* type) {
  std::vector<size_t> found;
  for (size_t at = 8; at + 12 <= png.size(); at += 12 + Get32(png, at))
    if (std::memcmp(png.data() + at + 4, type, 4) == 0) found.push_back(at);
  return found;
}

std::vector<std::unique_ptr<TDIBImage>> LargePictures() {
  std::vector<std::unique_ptr<TDIBImage>> pictures;
  pictures.push_back(MakePhotoLikePicture(1100, 1000, 4));
  auto gray = MakeIndexedPicture(
      1201, 900, 8,
      [](uint32_t i) {
        return RGBQUAD{uint8_t(i), uint8_t(i), uint8_t(i), 0};
      },
      [](int32_t x, int32_t y) { return uint8_t((x * x + 3 * y) / 97); });
  pictures.push_back(std::move(gray));
  auto palette = MakeIndexedPicture(
      1030, 1030, 8,
      [](uint32_t i) {
        return RGBQUAD{uint8_t(i * 7), uint8_t(i), uint8_t(255 - i), 0};
      },
      [](int32_t x, int32_t y) { return uint8_t((x / 9) ^ (y / 5)); });
  pictures.push_back(std::move(palette));
  return pictures;
}

TEST_F(PngBandsTest, ABandedFileReadsBackExactlyAndIsNoLargerThanTheOneThreadFile) {
  for (const auto& picture : LargePictures()) {
    SCOPED_TRACE(testing::Message() << picture->Width() << "x" << picture->Height() << ", "
                                    << picture->BitCount() << " bits");
    std::vector<uint8_t> single, banded;
    SetEngineThreads(1);
    ASSERT_EQ(WriteMemory(*picture, ".png", ipWriteFlags, single), ipOk);
    SetEngineThreads(4);
    ASSERT_EQ(WriteMemory(*picture, ".png", ipWriteFlags, banded), ipOk);
    // The banded file has one IDAT chunk per band. A photograph loses
    // nothing to the cuts (and saves libpng's 8 KB chunks); a picture that
    // deflates to almost nothing pays for the fresh window of every band.
    const uint32_t bandRows = PngBandRows(picture->Width(), picture->Height(), picture->BitCount(), 4);
    const size_t bands = (picture->Height() + bandRows - 1) / bandRows;
    EXPECT_EQ(Chunks(banded, "IDAT").size(), bands);
    if (picture->BitCount() == 24) {
      EXPECT_LE(banded.size(), single.size());
    } else {
      EXPECT_LE(banded.size(), single.size() + single.size() / 50);
    }
    for (const auto* bytes : {&single, &banded}) {
      const TReadResult read = ReadMemory(*bytes, ".png");
      ASSERT_EQ(read.code, ipOk);
      EXPECT_EQ(MaxDifference(*read.picture, *picture), 0);
    }
  }
}

// The chunks libpng writes before the image data, then the bands.
std::vector<uint8_t> BandedFile(const TDIBImage& picture, uint32_t bandRows) {
  std::vector<uint8_t> single;
  SetEngineThreads(1);
  EXPECT_EQ(WriteMemory(picture, ".png", ipWriteFlags, single), ipOk);
  const std::vector<size_t> idat = Chunks(single, "IDAT");
  imaging::TMemorySink sink;
  sink.Bytes().assign(single.begin(), single.begin() + ptrdiff_t(idat.front()));
  sink.Seek(sink.Size());
  imaging::TDibView view;
  EXPECT_EQ(view.Open(picture.Memory), ipOk);
  imaging::TProgressReporter progress(nullptr, nullptr);
  SetEngineThreads(3);
  EXPECT_EQ(imaging::WritePngBands(view, 3, bandRows, sink, progress), ipOk);
  return sink.Bytes();
}

TEST_F(PngBandsTest, BandsOfFewRowsAndNarrowRowsJoinIntoOneStream) {
  // Rows far narrower than deflate's window take their dictionary from
  // many rows before the band, or from all of them.
  for (const auto& [width, height] : {std::pair{1, 1}, {5, 3}, {37, 40}, {300, 17}})
    for (const uint32_t bandRows : {1u, 2u, 7u}) {
      SCOPED_TRACE(testing::Message() << width << "x" << height << ", bands of " << bandRows);
      auto photo = MakePhotoLikePicture(width, height, uint32_t(width + bandRows));
      const TReadResult read = ReadMemory(BandedFile(*photo, bandRows), ".png");
      ASSERT_EQ(read.code, ipOk);
      EXPECT_EQ(MaxDifference(*read.picture, *photo), 0);
    }
}

// Patches a chunk's bytes and makes its CRC anew.
void Patch(std::vector<uint8_t>& png, size_t chunk, size_t offset, uint8_t value) {
  png[chunk + 8 + offset] = value;
  const uint32_t length = Get32(png, chunk);
  const uint32_t crc = uint32_t(crc32(0, png.data() + chunk + 4, uInt(length + 4)));
  for (int i = 0; i < 4; ++i) png[chunk + 8 + length + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
}

// The bands are read side by side only when the file is laid out as its
// band chunk says; otherwise libpng reads it, and damage fails either way.
TEST_F(PngBandsTest, TheBandReaderTakesOnlyFilesLaidOutAsTheyClaim) {
  auto photo = MakePhotoLikePicture(37, 40, 3);
  const std::vector<uint8_t> banded = BandedFile(*photo, 7);
  const std::vector<size_t> layout = Chunks(banded, "tnBD");
  ASSERT_EQ(layout.size(), 1u);
  ASSERT_EQ(Chunks(banded, "IDAT").size(), 6u);
  struct TCase {
    const char* name;
    std::vector<uint8_t> bytes;
    bool readable;
  };
  std::vector<TCase> cases;
  cases.push_back({"as written", banded, true});
  std::vector<uint8_t> fewer = banded;
  Patch(fewer, layout[0], 7, 5);  // five bands claimed, six there
  cases.push_back({"band count wrong", fewer, true});
  std::vector<uint8_t> taller = banded;
  Patch(taller, layout[0], 3, 8);  // bands of eight rows claimed
  cases.push_back({"band height wrong", taller, true});
  // A second band chunk of no rows after a sound one: the sound one holds.
  std::vector<uint8_t> twice = banded;
  twice.insert(twice.begin() + ptrdiff_t(layout[0] + 20), banded.begin() + ptrdiff_t(layout[0]),
               banded.begin() + ptrdiff_t(layout[0]) + 20);
  Patch(twice, layout[0] + 20, 3, 0);
  cases.push_back({"second band chunk of no rows", twice, true});
  std::vector<uint8_t> damaged = banded;
  damaged[Chunks(banded, "IDAT")[2] + 20] ^= 0x40;  // the CRC no longer fits
  cases.push_back({"band damaged", damaged, false});
  std::vector<uint8_t> checksum = banded;
  const size_t last = Chunks(banded, "IDAT").back();
  Patch(checksum, last, Get32(banded, last) - 1, uint8_t(banded[last + 8 + Get32(banded, last) - 1] ^ 1));
  cases.push_back({"Adler-32 wrong", checksum, false});
  // libpng's own file (8 KB chunks) under a band chunk that claims one band.
  std::vector<uint8_t> single;
  SetEngineThreads(1);
  ASSERT_EQ(WriteMemory(*photo, ".png", ipWriteFlags, single), ipOk);
  std::vector<uint8_t> claimed(single.begin(), single.begin() + 33);
  claimed.insert(claimed.end(), banded.begin() + ptrdiff_t(layout[0]),
                 banded.begin() + ptrdiff_t(layout[0]) + 20);
  claimed.insert(claimed.end(), single.begin() + 33, single.end());
  Patch(claimed, 33, 3, 40);
  Patch(claimed, 33, 7, 1);
  cases.push_back({"one band claimed, libpng's chunks", claimed, true});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TReadResult read = ReadMemory(c.bytes, ".png");
    if (!c.readable) {
      EXPECT_EQ(read.code, ipBadFormat);
      continue;
    }
    ASSERT_EQ(read.code, ipOk);
    EXPECT_EQ(MaxDifference(*read.picture, *photo), 0);
  }
}

TEST_F(PngBandsTest, CancelAndAFailingSinkEndTheWork) {
  auto photo = MakePhotoLikePicture(300, 200);
  imaging::TDibView view;
  ASSERT_EQ(view.Open(photo->Memory), ipOk);
  SetEngineThreads(4);
  int calls = 0;
  auto stopAtThird = [](int32_t, int32_t, void* context) -> int32_t {
    return ++*static_cast<int*>(context) >= 3;
  };
  imaging::TMemorySink sink;
  imaging::TProgressReporter progress(stopAtThird, &calls);
  EXPECT_EQ(imaging::WritePngBands(view, 3, 10, sink, progress), ipCancelled);
  EXPECT_EQ(calls, 3);

  imaging_test::TSmallSink small(5000);
  imaging::TProgressReporter quiet(nullptr, nullptr);
  EXPECT_EQ(imaging::WritePngBands(view, 3, 10, small, quiet), ipWriteError);
}

TEST_F(PngBandsTest, OnlyLargePicturesOfWholeBytesAreCut) {
  EXPECT_EQ(PngBandRows(6000, 4000, 24, 1), 0u);  // one thread
  EXPECT_EQ(PngBandRows(800, 600, 24, 8), 0u);    // small
  EXPECT_EQ(PngBandRows(6000, 4000, 4, 8), 0u);   // packed pixels
  EXPECT_EQ(PngBandRows(6000, 4000, 24, 8), 125u);
  EXPECT_EQ(PngBandRows(6000, 4000, 8, 2), 500u);
}

}  // namespace

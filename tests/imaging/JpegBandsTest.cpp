// Large JPEG files are written in bands on several threads: the file must
// decode to exactly the pixels of the file written in one piece, whatever
// the picture's size, depth or the cut, and stop cleanly on cancel.
#include <gtest/gtest.h>

#include "platform/WorkerPool.h"

#include <cstring>

#include "imaging/DibView.h"
#include "imaging/JpegBandReader.h"
#include "imaging/JpegBands.h"
#include "tests/imaging/ImagingTestSupport.h"
#include "tests/support/Pictures.h"

using namespace imaging_test;

namespace {

// Looks at each pair of neighbouring bytes, not only at segment starts. Inside the scan an encoder
// puts a zero after every 0xFF of data, so coded pixels cannot pass for a marker.
bool HasMarker(const std::vector<uint8_t>& file, uint8_t code) {
  // Written as i + 1 < size, since size() - 1 would wrap round for an empty file.
  for (size_t i = 0; i + 1 < file.size(); ++i)
    if (file[i] == 0xFF && file[i + 1] == code) return true;
  return false;
}

// Gives the reference the banded files are held against: all rows in one call, at quality step 9
// as in the banded writes. A failed write is reported here, but the function still returns, so
// callers check that the bytes decode.
std::vector<uint8_t> InOnePiece(const imaging::TDibView& view) {
  imaging::TMemorySink sink;
  imaging::TProgressReporter progress(nullptr, nullptr);
  EXPECT_EQ(imaging::WriteJpegRows(view, 9, 0, view.Height(), sink, 4096, progress), ipOk);
  return sink.Bytes();
}

TEST(JpegBands, DecodeToThePixelsOfTheFileInOnePiece) {
  // The colour picture of 203 x 77 has MCUs of 16 x 16: 13 across and 5 down, the last row holding
  // 77 - 64 = 13 lines. The gray one has MCUs of 8 x 8, and its 50 lines leave 2 for the seventh
  // row.
  std::vector<std::pair<const char*, std::unique_ptr<TDIBImage>>> pictures;
  // Sides that are no multiple of the MCU, so that the last band is short.
  pictures.emplace_back("colour", MakePhotoLikePicture(203, 77));
  pictures.emplace_back("gray", MakeIndexedPicture(
                                    101, 50, 8,
                                    [](uint32_t i) {
                                      return RGBQUAD{uint8_t(i), uint8_t(i), uint8_t(i), 0};
                                    },
                                    [](int32_t x, int32_t y) { return uint8_t(x * 3 + y * 5); }));
  // A palette with real colours has to go through the colour path although the picture has 4 bits
  // a pixel. Index 15, for example, is red 240, green 80, blue 120.
  pictures.emplace_back("palette", MakeIndexedPicture(
                                       64, 40, 4,
                                       [](uint32_t i) {
                                         return RGBQUAD{uint8_t(i * 16), 80, uint8_t(255 - i * 9), 0};
                                       },
                                       [](int32_t x, int32_t y) { return uint8_t((x / 3 + y / 2) % 16); }));
  for (const auto& [name, picture] : pictures) {
    imaging::TDibView view;
    ASSERT_EQ(view.Open(picture->Memory), ipOk);
    const TReadResult whole = ReadMemory(InOnePiece(view), ".jpg");
    ASSERT_EQ(whole.code, ipOk) << name;
    for (uint32_t mcuRows : {1u, 2u})
      for (unsigned threads : {1u, 3u}) {
        SCOPED_TRACE(testing::Message()
                     << name << ", " << mcuRows << " MCU rows a band, " << threads << " threads");
        const imaging::TJpegBandPlan plan =
            imaging::JpegBandsOf(view.Width(), view.Height(), view.IsGrayRamp(), mcuRows, threads);
        // Zero band rows is the plan's way of saying "in one piece". Without this check such a
        // plan would leave the test without any bands to compare.
        ASSERT_GT(plan.BandRows, 0u);
        imaging::TMemorySink sink;
        imaging::TProgressReporter progress(nullptr, nullptr);
        ASSERT_EQ(imaging::WriteJpegBands(view, 9, plan, sink, progress), ipOk);
        EXPECT_TRUE(HasMarker(sink.Bytes(), 0xDD));  // the restart interval
        const TReadResult banded = ReadMemory(sink.Bytes(), ".jpg");
        ASSERT_EQ(banded.code, ipOk);
        EXPECT_EQ(banded.picture->Width(), picture->Width());
        EXPECT_EQ(banded.picture->Height(), picture->Height());
        // Exactly zero, although JPEG loses detail: a restart interval only resets the DC
        // prediction and aligns the bits, so the quantized coefficients, and with them the pixels,
        // stay the same.
        EXPECT_EQ(MaxDifference(*banded.picture, *whole.picture), 0);
        // Cut inside any interval, the file gives no picture.
        const std::vector<uint8_t>& file = sink.Bytes();
        // The last size drops the two bytes of the end marker and one byte of the scan, so even
        // the final interval is incomplete.
        for (size_t size : {file.size() / 3, file.size() / 2, file.size() * 5 / 6, file.size() - 3}) {
          const std::vector<uint8_t> part(file.begin(), file.begin() + long(size));
          EXPECT_NE(ReadMemory(part, ".jpg").code, ipOk) << size << " of " << file.size();
        }
      }
  }
}

TEST(JpegBands, OnlyLargePicturesAreCutAndTheIntervalIsAnMcuRow) {
  EXPECT_EQ(imaging::PlanJpegBands(6000, 4000, false, 1).BandRows, 0u);  // one thread
  EXPECT_EQ(imaging::PlanJpegBands(800, 600, false, 8).BandRows, 0u);    // small
  // For 4000 lines, 16 or more bands means at most 266 lines each, and as a multiple of 16 at most
  // 256. With eight threads that is at least two bands for each.
  const imaging::TJpegBandPlan plan = imaging::PlanJpegBands(6000, 4000, false, 8);
  EXPECT_EQ(plan.BandRows % 16, 0u);
  EXPECT_GE((4000 + plan.BandRows - 1) / plan.BandRows, 16u);
  // The interval counts MCUs: 6000 / 16 = 375. Partial MCUs count as whole ones below: 65500 / 16
  // rounds up to 4094, and in gray 65500 / 8 to 8188. The last picture would need 600000 / 8 =
  // 75000, above 65535.
  EXPECT_EQ(plan.Interval, 375u);
  EXPECT_EQ(imaging::JpegBandsOf(65500, 2000, false, 100, 4).Interval, 4094u);
  EXPECT_EQ(imaging::JpegBandsOf(65500, 2000, true, 100, 4).Interval, 8188u);
  // More MCUs to a row than a 16-bit interval holds: in one piece.
  EXPECT_EQ(imaging::JpegBandsOf(600000, 2000, true, 100, 4).BandRows, 0u);
}

// The picture that ReadJpegBands decodes from `file` in `bands` bands.
std::unique_ptr<imaging::TDibBuilder> InBands(const std::vector<uint8_t>& file,
                                              const imaging::TJpegScan& scan, uint32_t bands, int32_t& code) {
  // The builder is returned whatever the result, so a caller must look at `code` before it uses
  // the pixels. Gray scans decode to 8 bits a pixel, all others to 24.
  auto picture = std::make_unique<imaging::TDibBuilder>();
  EXPECT_EQ(picture->Create(scan.Width, scan.Height, scan.Gray ? 8 : 24), ipOk);
  imaging::TMemorySource source(file.data(), file.size());
  imaging::TProgressReporter progress(nullptr, nullptr);
  code = imaging::ReadJpegBands(source, 0, scan, bands, progress, *picture);
  return picture;
}

// Compares only the bytes that hold pixels, since rows are padded to four bytes: 203 colour pixels
// take 609 bytes of a 612 byte row. The sizes are not compared, so `whole` must have at least as
// many rows as `banded`.
bool SameRows(imaging::TDibBuilder& banded, const TDIBImage& whole, size_t rowBytes) {
  for (uint32_t y = 0; y < banded.Height(); ++y)
    if (std::memcmp(banded.Row(y), whole.PictureRow(int32_t(y)), rowBytes) != 0) return false;
  return true;
}

TEST(JpegBandReader, BandsDecodeToThePixelsOfTheWholeFile) {
  // The 117 lines of the colour picture make 8 MCU rows, and the 70 lines of the gray one make 9.
  // Each row is one interval, so 8 bands give the colour picture one interval a band, and 100
  // bands exceed both.
  std::vector<std::pair<const char*, std::unique_ptr<TDIBImage>>> pictures;
  // Sides that are no multiple of the MCU, so that the last interval is short.
  pictures.emplace_back("colour", MakePhotoLikePicture(203, 117));
  pictures.emplace_back("gray", MakeIndexedPicture(
                                    101, 70, 8,
                                    [](uint32_t i) {
                                      return RGBQUAD{uint8_t(i), uint8_t(i), uint8_t(i), 0};
                                    },
                                    [](int32_t x, int32_t y) { return uint8_t(x * 3 + y * 5 + x * y); }));
  for (const auto& [name, picture] : pictures) {
    imaging::TDibView view;
    ASSERT_EQ(view.Open(picture->Memory), ipOk);
    const bool gray = view.IsGrayRamp();
    const uint32_t mcu = gray ? 8 : 16;
    // The scan is described by hand, as the band reader is called directly and gets the layout
    // from its caller. The interval is one MCU row, rounded up: (203 + 15) / 16 = 13 in colour and
    // (101 + 7) / 8 = 13 in gray.
    const imaging::TJpegScan scan{uint32_t(view.Width()),
                                  uint32_t(view.Height()),
                                  mcu,
                                  mcu,
                                  (uint32_t(view.Width()) + mcu - 1) / mcu,
                                  gray};
    // The program's banded file, and a file in one piece with an interval
    // at every MCU row, as other programs write them.
    std::vector<std::vector<uint8_t>> files;
    imaging::TMemorySink banded, rows;
    imaging::TProgressReporter quiet(nullptr, nullptr);
    ASSERT_EQ(imaging::WriteJpegBands(view, 9, imaging::JpegBandsOf(view.Width(), view.Height(), gray, 3, 2),
                                      banded, quiet),
              ipOk);
    ASSERT_EQ(imaging::WriteJpegRows(view, 9, 0, view.Height(), rows, 4096, quiet, true), ipOk);
    for (const std::vector<uint8_t>* file : {&banded.Bytes(), &rows.Bytes()}) {
      const TReadResult whole = ReadMemory(*file, ".jpg");
      ASSERT_EQ(whole.code, ipOk) << name;
      // Ties the usual reader's result to the reference first, so that the band reader can then be
      // compared with `whole` alone.
      EXPECT_EQ(MaxDifference(*whole.picture, *ReadMemory(InOnePiece(view), ".jpg").picture), 0) << name;
      // One band; bands of one interval, with and without the intervals
      // beside them; more bands than intervals.
      for (uint32_t bands : {1u, 2u, 5u, 8u, 100u}) {
        int32_t code = 0;
        auto inBands = InBands(*file, scan, bands, code);
        ASSERT_EQ(code, ipOk) << name << ", " << bands << " bands";
        // Gray rows are compared as palette indices, one byte a pixel, and colour rows as three
        // bytes a pixel.
        EXPECT_TRUE(SameRows(*inBands, *whole.picture, size_t(scan.Width) * (gray ? 1 : 3)))
            << name << ", " << bands << " bands";
      }
    }
  }
}

TEST(JpegBandReader, FilesNotLaidOutAsTheyClaimGoToTheUsualReader) {
  auto photo = MakePhotoLikePicture(160, 96);
  imaging::TDibView view;
  ASSERT_EQ(view.Open(photo->Memory), ipOk);
  imaging::TMemorySink sink;
  imaging::TProgressReporter quiet(nullptr, nullptr);
  ASSERT_EQ(imaging::WriteJpegRows(view, 9, 0, view.Height(), sink, 4096, quiet, true), ipOk);
  const std::vector<uint8_t>& file = sink.Bytes();
  const imaging::TJpegScan scan{160, 96, 16, 16, 10, false};
  std::vector<size_t> restarts;
  // Collects the offsets of the 0xFF bytes of the restart markers, which the cases below move,
  // erase or damage around.
  for (size_t i = 0; i + 1 < file.size(); ++i)
    if (file[i] == 0xFF && file[i + 1] >= 0xD0 && file[i + 1] <= 0xD7) restarts.push_back(i);
  // 96 lines are 6 MCU rows of 10 MCUs, with a marker between neighbours only, hence 5. The codes
  // run from 0xD0 to 0xD4 without repeating, and the count also shows that no header bytes were
  // taken for a marker.
  ASSERT_EQ(restarts.size(), 5u);
  int32_t code = 0;
  // Markers out of turn, a marker missing, the end missing, an interval of
  // two rows claimed, a picture of more rows than intervals.
  std::vector<uint8_t> swapped = file;
  // Swaps only the code bytes, so the file keeps its length and its number of markers, and just
  // their order is wrong.
  std::swap(swapped[restarts[1] + 1], swapped[restarts[2] + 1]);
  InBands(swapped, scan, 3, code);
  EXPECT_EQ(code, imaging::kJpegNotBanded);
  std::vector<uint8_t> missing = file;
  // Takes out both marker bytes, which joins the data of two intervals.
  missing.erase(missing.begin() + long(restarts[3]), missing.begin() + long(restarts[3]) + 2);
  InBands(missing, scan, 3, code);
  EXPECT_EQ(code, imaging::kJpegNotBanded);
  InBands(std::vector<uint8_t>(file.begin(), file.end() - 2), scan, 3, code);
  EXPECT_EQ(code, imaging::kJpegNotBanded);
  imaging::TJpegScan twoRows = scan;
  // 20 MCUs are two rows of 10, while the file has a marker after each row.
  twoRows.RestartInterval = 20;
  InBands(file, twoRows, 3, code);
  EXPECT_EQ(code, imaging::kJpegNotBanded);
  imaging::TJpegScan taller = scan;
  // 112 lines need 7 intervals, and the file holds 6.
  taller.Height = 112;
  InBands(file, taller, 3, code);
  EXPECT_EQ(code, imaging::kJpegNotBanded);
  // Damaged data inside an interval: where the whole file fails, the band
  // fails (and the usual reader tells why); otherwise the bands give the
  // same pixels.
  for (const uint8_t pattern : {0x5A, 0xFF, 0x00, 0x81}) {
    std::vector<uint8_t> damaged = file;
    // Starts two bytes on to leave the marker itself alone. The pattern 0x00 changes nothing and
    // so is the control: that file must still decode to equal pixels.
    for (size_t i = restarts[2] + 2; i < restarts[2] + 40; ++i) damaged[i] = uint8_t(damaged[i] ^ pattern);
    for (size_t i = restarts[2] + 2; i + 1 < restarts[3]; ++i)
      if (damaged[i] == 0xFF) damaged[i + 1] = 0;  // no new markers
    const TReadResult whole = ReadMemory(damaged, ".jpg");
    auto inBands = InBands(damaged, scan, 3, code);
    if (whole.code != ipOk) {
      EXPECT_EQ(code, imaging::kJpegNotBanded) << int(pattern);
    } else {
      ASSERT_EQ(code, ipOk) << int(pattern);
      // 160 pixels of three bytes. The rows of undamaged intervals are compared too, so damage
      // must not spread further in the bands than in the whole file.
      EXPECT_TRUE(SameRows(*inBands, *whole.picture, 3 * 160)) << int(pattern);
    }
  }
}

TEST(JpegBandReader, CancelStopsTheBands) {
  auto photo = MakePhotoLikePicture(320, 640);
  imaging::TDibView view;
  ASSERT_EQ(view.Open(photo->Memory), ipOk);
  imaging::TMemorySink sink;
  imaging::TProgressReporter quiet(nullptr, nullptr);
  ASSERT_EQ(imaging::WriteJpegRows(view, 9, 0, view.Height(), sink, 4096, quiet, true), ipOk);
  imaging::TDibBuilder picture;
  ASSERT_EQ(picture.Create(320, 640, 24), ipOk);
  // The callback keeps its count through the context pointer and asks to stop by returning nonzero
  // on the third call. With 40 MCU rows in 10 bands, work is still left at that point.
  int calls = 0;
  auto stopAtThird = [](int32_t, int32_t, void* context) -> int32_t {
    return ++*static_cast<int*>(context) >= 3;
  };
  imaging::TMemorySource source(sink.Bytes().data(), sink.Bytes().size());
  imaging::TProgressReporter progress(stopAtThird, &calls);
  EXPECT_EQ(imaging::ReadJpegBands(source, 0, {320, 640, 16, 16, 20, false}, 10, progress, picture),
            ipCancelled);
  // Exactly three: after the request to stop, no band may report progress again.
  EXPECT_EQ(calls, 3);
}

TEST(JpegBands, ALargePictureReadsBackAsTheFileInOnePiece) {
  auto photo = MakePhotoLikePicture(1100, 1000);
  imaging::TDibView view;
  ASSERT_EQ(view.Open(photo->Memory), ipOk);
  // The bands follow the program's thread setting: one thread writes the
  // file in one piece.
  std::vector<uint8_t> single;
  SetEngineThreads(1);
  // Goes through the file library instead of a plan made by hand, so it also covers the choice
  // between one piece and bands.
  ASSERT_EQ(WriteMemory(*photo, ".jpg", ipWriteFlags + (9u << ipJpegQualityShift), single), ipOk);
  EXPECT_FALSE(HasMarker(single, 0xDD));
  std::vector<uint8_t> bytes;
  SetEngineThreads(3);
  ASSERT_EQ(WriteMemory(*photo, ".jpg", ipWriteFlags + (9u << ipJpegQualityShift), bytes), ipOk);
  // Set before the reads, so that neither they nor later tests run with the three threads chosen
  // for the write.
  SetEngineThreads(0);
  EXPECT_TRUE(HasMarker(bytes, 0xDD));
  const TReadResult banded = ReadMemory(bytes, ".jpg");
  const TReadResult whole = ReadMemory(InOnePiece(view), ".jpg");
  ASSERT_EQ(banded.code, ipOk);
  ASSERT_EQ(whole.code, ipOk);
  EXPECT_EQ(MaxDifference(*banded.picture, *whole.picture), 0);
}

TEST(JpegBands, CancelAndAFullDiskEndTheWork) {
  auto photo = MakePhotoLikePicture(300, 200);
  imaging::TDibView view;
  ASSERT_EQ(view.Open(photo->Memory), ipOk);
  // One MCU row a band cuts 200 lines into 13 bands, more than the four threads can take at once,
  // so bands are still waiting when the work is stopped.
  const imaging::TJpegBandPlan plan = imaging::JpegBandsOf(300, 200, false, 1, 4);
  int calls = 0;
  auto stopAtThird = [](int32_t, int32_t, void* context) -> int32_t {
    return ++*static_cast<int*>(context) >= 3;
  };
  imaging::TMemorySink sink;
  imaging::TProgressReporter progress(stopAtThird, &calls);
  EXPECT_EQ(imaging::WriteJpegBands(view, 9, plan, sink, progress), ipCancelled);
  EXPECT_EQ(calls, 3);

  // A sink that takes the headers and then fails.
  imaging_test::TSmallSink small(2000);
  imaging::TProgressReporter quiet(nullptr, nullptr);
  // The reporter never asks to stop here, so the result has to be the sink's failure and not
  // ipCancelled.
  EXPECT_EQ(imaging::WriteJpegBands(view, 9, plan, small, quiet), ipWriteError);
}

}  // namespace

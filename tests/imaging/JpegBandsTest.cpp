// Large JPEG files are written in bands on several threads: the file must
// decode to exactly the pixels of the file written in one piece, whatever
// the picture's size, depth or the cut, and stop cleanly on cancel.
#include <gtest/gtest.h>

#include "platform/WorkerPool.h"

#include "imaging/DibView.h"
#include "imaging/JpegBands.h"
#include "tests/imaging/ImagingTestSupport.h"
#include "tests/support/Pictures.h"

using namespace imaging_test;

namespace {

bool HasMarker(const std::vector<uint8_t>& file, uint8_t code) {
  for (size_t i = 0; i + 1 < file.size(); ++i)
    if (file[i] == 0xFF && file[i + 1] == code) return true;
  return false;
}

std::vector<uint8_t> InOnePiece(const imaging::TDibView& view) {
  imaging::TMemorySink sink;
  imaging::TProgressReporter progress(nullptr, nullptr);
  EXPECT_EQ(imaging::WriteJpegRows(view, 9, 0, view.Height(), sink, 4096, progress), ipOk);
  return sink.Bytes();
}

TEST(JpegBands, DecodeToThePixelsOfTheFileInOnePiece) {
  std::vector<std::pair<const char*, std::unique_ptr<TDIBImage>>> pictures;
  // Sides that are no multiple of the MCU, so that the last band is short.
  pictures.emplace_back("colour", MakePhotoLikePicture(203, 77));
  pictures.emplace_back("gray", MakeIndexedPicture(
                                    101, 50, 8,
                                    [](uint32_t i) {
                                      return RGBQUAD{uint8_t(i), uint8_t(i), uint8_t(i), 0};
                                    },
                                    [](int32_t x, int32_t y) { return uint8_t(x * 3 + y * 5); }));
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
        ASSERT_GT(plan.BandRows, 0u);
        imaging::TMemorySink sink;
        imaging::TProgressReporter progress(nullptr, nullptr);
        ASSERT_EQ(imaging::WriteJpegBands(view, 9, plan, sink, progress), ipOk);
        EXPECT_TRUE(HasMarker(sink.Bytes(), 0xDD));  // the restart interval
        const TReadResult banded = ReadMemory(sink.Bytes(), ".jpg");
        ASSERT_EQ(banded.code, ipOk);
        EXPECT_EQ(banded.picture->Width(), picture->Width());
        EXPECT_EQ(banded.picture->Height(), picture->Height());
        EXPECT_EQ(MaxDifference(*banded.picture, *whole.picture), 0);
        // Cut inside any interval, the file gives no picture.
        const std::vector<uint8_t>& file = sink.Bytes();
        for (size_t size : {file.size() / 3, file.size() / 2, file.size() * 5 / 6, file.size() - 3}) {
          const std::vector<uint8_t> part(file.begin(), file.begin() + long(size));
          EXPECT_NE(ReadMemory(part, ".jpg").code, ipOk) << size << " of " << file.size();
        }
      }
  }
}

TEST(JpegBands, OnlyLargePicturesAreCutAndTheIntervalFitsItsField) {
  EXPECT_EQ(imaging::PlanJpegBands(6000, 4000, false, 1).BandRows, 0u);  // one thread
  EXPECT_EQ(imaging::PlanJpegBands(800, 600, false, 8).BandRows, 0u);    // small
  const imaging::TJpegBandPlan plan = imaging::PlanJpegBands(6000, 4000, false, 8);
  EXPECT_EQ(plan.BandRows % 16, 0u);
  EXPECT_GE((4000 + plan.BandRows - 1) / plan.BandRows, 16u);
  // 4094 MCUs to a row: at most 16 MCU rows fit a 16-bit interval.
  const imaging::TJpegBandPlan wide = imaging::JpegBandsOf(65500, 2000, false, 100, 4);
  EXPECT_EQ(wide.BandRows, 16u * 16u);
  EXPECT_LE(wide.Interval, 65535u);
}

TEST(JpegBands, ALargePictureReadsBackAsTheFileInOnePiece) {
  auto photo = MakePhotoLikePicture(1100, 1000);
  imaging::TDibView view;
  ASSERT_EQ(view.Open(photo->Memory), ipOk);
  // The bands follow the program's thread setting: one thread writes the
  // file in one piece.
  std::vector<uint8_t> single;
  SetEngineThreads(1);
  ASSERT_EQ(WriteMemory(*photo, ".jpg", ipWriteFlags + (9u << ipJpegQualityShift), single), ipOk);
  EXPECT_FALSE(HasMarker(single, 0xDD));
  std::vector<uint8_t> bytes;
  SetEngineThreads(3);
  ASSERT_EQ(WriteMemory(*photo, ".jpg", ipWriteFlags + (9u << ipJpegQualityShift), bytes), ipOk);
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
  EXPECT_EQ(imaging::WriteJpegBands(view, 9, plan, small, quiet), ipWriteError);
}

}  // namespace

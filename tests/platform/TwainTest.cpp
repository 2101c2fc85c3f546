// The scanner interface over SANE, against SANE's test backend and the
// tests' gray-only scanner, each through a configuration of the test's own.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/DIBImage.h"
#include "platform/Twain.h"
#include "tests/platform/sane/SaneTestConfig.h"
#include "tests/support/Pictures.h"

using namespace platform;

namespace {

// The test backend's pages at 20 dpi: 80 x 100 mm.
constexpr int32_t kPageWidth = 62, kPageHeight = 78;

// Hands the block to a picture and turns a null block into a null pointer, so a test can check or
// loop on the result directly.
std::unique_ptr<TDIBImage> Picture(HGLOBAL block) {
  if (!block) return nullptr;
  auto picture = std::make_unique<TDIBImage>();
  picture->AttachGlobal(block);
  return picture;
}

// Opens the source and asks for colour at 8 bits, as the Acquire command does.
unsigned OpenForColour(const TScanSource& source = {}) {
  // A source that does not open gives all bits set, to tell it from 0, which means that it opened
  // but refused colour.
  if (!TWAIN_OpenDefaultSource(source)) return ~0u;
  const unsigned mask = TWAIN_NegotiatePixelTypes(kPixelTypeRgb) ? kPixelTypeRgb : 0;
  TWAIN_SetBitDepth(8);
  TWAIN_SetCurrentPixelType(kPixelTypeRgb);
  // Without this call the acquisition ends after one page, even with a full feeder.
  TWAIN_SetMultiTransfer(1);
  return mask;
}

// The header holds whole pixels per metre: 787 gives 19.99, rounded to 20 dpi.
int Dpi(int32_t pelsPerMetre) { return int(std::lround(pelsPerMetre * 0.0254)); }

// The pixels of a 24-bit picture equal scanimage's for the same options.
void ExpectSameAsScanimage(const TDIBImage& picture, const std::vector<std::string>& options,
                           const std::string& folder) {
  const std::string file = folder + "/reference.pnm";
  // A failed ASSERT leaves this helper alone; the calling test records the failure and goes on.
  ASSERT_EQ(RunScanimage(options, file), 0) << "scanimage from sane-utils is needed";
  TPnmPicture reference;
  ASSERT_TRUE(ReadPnm(file, reference));
  EXPECT_EQ(DifferingPixels(picture, reference), 0);
}

}  // namespace

TEST(TwainTest, TheTestBackendsDevicesAreTheSources) {
  TSaneTestConfig sane({"test"}, ColourTestConf());
  ASSERT_TRUE(TWAIN_IsAvailable());
  const std::vector<TScanDevice> devices = TWAIN_Sources();
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_EQ(devices[0].Name, "test:0");
  EXPECT_EQ(devices[1].Name, "test:1");
  EXPECT_EQ(devices[0].Vendor, "Noname");
  EXPECT_EQ(devices[0].Model, "frontend-tester");
  // Listing the devices must not leave one of them open.
  EXPECT_FALSE(TWAIN_SourceIsOpen());
}

TEST(TwainTest, WithoutDevicesNothingIsAvailableAndNothingOpens) {
  TSaneTestConfig sane({});
  EXPECT_FALSE(TWAIN_IsAvailable());
  EXPECT_FALSE(TWAIN_OpenDefaultSource({}));
  // Acquiring without an open source is allowed and gives null, with NotOpen as the reason.
  EXPECT_EQ(TWAIN_AcquireNative(kPixelTypeRgb), nullptr);
  EXPECT_EQ(TWAIN_LastEnd(), TScanEnd::NotOpen);
}

TEST(TwainTest, AFlatbedGivesOneColourPageEqualToScanimages) {
  TSaneTestConfig sane({"test"}, ColourTestConf());
  // A resolution of 0 leaves the device at its own setting, 20 dpi as checked below.
  ASSERT_EQ(OpenForColour({"test:1", 0}), kPixelTypeRgb);
  EXPECT_EQ(TWAIN_OpenSourceName(), "test:1");
  std::vector<float> fractions;
  // The callback gets the finished part of the page, and returning true lets the scan go on.
  const auto page = Picture(TWAIN_AcquireNative(kPixelTypeRgb, [&](float f) {
    fractions.push_back(f);
    return true;
  }));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->BitCount(), 24u);
  // 80 mm at 20 dpi are 62.99 pixels and 100 mm are 78.7; the part pixel is dropped, which gives
  // 62 and 78.
  EXPECT_EQ(page->Width(), kPageWidth);
  EXPECT_EQ(page->Height(), kPageHeight);
  EXPECT_EQ(Dpi(page->Header().biXPelsPerMeter), 20);
  ASSERT_FALSE(fractions.empty());
  EXPECT_GT(fractions.front(), 0.0f);
  EXPECT_FLOAT_EQ(fractions.back(), 1.0f);
  ExpectSameAsScanimage(*page, {"-d", "test:1", "--mode", "Color", "--depth", "8"}, sane.Folder());

  // A flatbed holds one page: the next call ends the acquisition and closes.
  EXPECT_EQ(TWAIN_AcquireNative(kPixelTypeRgb), nullptr);
  EXPECT_EQ(TWAIN_LastEnd(), TScanEnd::NoMoreImages);
  EXPECT_FALSE(TWAIN_SourceIsOpen());
}

TEST(TwainTest, TheStoredResolutionIsScannedAndWrittenIntoTheHeader) {
  TSaneTestConfig sane({"test"}, ColourTestConf());
  ASSERT_EQ(OpenForColour({"test:0", 40}), kPixelTypeRgb);
  const auto page = Picture(TWAIN_AcquireNative(kPixelTypeRgb));
  ASSERT_TRUE(page);
  EXPECT_EQ(Dpi(page->Header().biXPelsPerMeter), 40);
  EXPECT_EQ(Dpi(page->Header().biYPelsPerMeter), 40);
  // 125.98 pixels, again cut and not rounded.
  EXPECT_EQ(page->Width(), 125);  // 80 mm at 40 dpi
  ExpectSameAsScanimage(*page, {"-d", "test:0", "--mode", "Color", "--depth", "8", "--resolution", "40"},
                        sane.Folder());
}

TEST(TwainTest, AStoredDeviceThatIsGoneFallsBackToTheFirst) {
  TSaneTestConfig sane({"test"}, ColourTestConf());
  // Opening succeeds although no device has this name; the name read back shows which one took its
  // place.
  ASSERT_TRUE(TWAIN_OpenDefaultSource({"test:7", 300}));
  EXPECT_EQ(TWAIN_OpenSourceName(), "test:0");
  // The resolution was stored with the other device and stays the device's own.
  const auto page = Picture(TWAIN_AcquireNative(0));
  ASSERT_TRUE(page);
  EXPECT_EQ(Dpi(page->Header().biXPelsPerMeter), 20);
}

TEST(TwainTest, TheDocumentFeederDeliversPagesUntilItIsEmpty) {
  TSaneTestConfig sane({"test"}, ColourTestConf("scan-source \"Automatic Document Feeder\"\n"));
  ASSERT_EQ(OpenForColour(), kPixelTypeRgb);
  int pages = 0;
  // The null picture ends the loop, and LastEnd then tells an empty feeder from a failure.
  while (const auto page = Picture(TWAIN_AcquireNative(kPixelTypeRgb))) {
    EXPECT_EQ(page->BitCount(), 24u);
    ++pages;
    // Stops the test if the feeder should deliver without end.
    ASSERT_LE(pages, 20);
  }
  EXPECT_EQ(pages, 10);  // the test backend's feeder holds ten
  EXPECT_EQ(TWAIN_LastEnd(), TScanEnd::NoMoreImages);
  EXPECT_FALSE(TWAIN_SourceIsOpen());
}

TEST(TwainTest, WithoutMultipleTransfersTheFeederGivesOnePage) {
  TSaneTestConfig sane({"test"}, ColourTestConf("scan-source \"Automatic Document Feeder\"\n"));
  // Opened directly and not through OpenForColour, which would switch multiple transfers on.
  ASSERT_TRUE(TWAIN_OpenDefaultSource({}));
  ASSERT_TRUE(Picture(TWAIN_AcquireNative(0)));
  // The feeder still has pages, but the acquisition is over after the first.
  EXPECT_EQ(TWAIN_AcquireNative(0), nullptr);
  EXPECT_EQ(TWAIN_LastEnd(), TScanEnd::NoMoreImages);
}

TEST(TwainTest, AThreePassScannerGivesTheSamePictureAsASinglePassOne) {
  // The pictures are declared outside the blocks so that they outlive the configuration each was
  // scanned with; the first configuration is gone before the second is set up.
  std::unique_ptr<TDIBImage> single, threePass;
  {
    TSaneTestConfig sane({"test"}, ColourTestConf());
    OpenForColour();
    single = Picture(TWAIN_AcquireNative(kPixelTypeRgb));
  }
  {
    // The passes come as green, blue, red, so a mix-up of the channels would show in the
    // comparison.
    TSaneTestConfig sane({"test"}, ColourTestConf("three-pass true\nthree-pass-order GBR\n"));
    OpenForColour();
    threePass = Picture(TWAIN_AcquireNative(kPixelTypeRgb));
  }
  ASSERT_TRUE(single && threePass);
  EXPECT_TRUE(SamePixels(*single, *threePass));
}

TEST(TwainTest, AHandScannerPageEndsWhereTheScannerStops) {
  TSaneTestConfig sane({"test"}, ColourTestConf("hand-scanner true\n"));
  OpenForColour();
  const auto page = Picture(TWAIN_AcquireNative(kPixelTypeRgb));
  ASSERT_TRUE(page);
  // 86.6 pixels across and 133.9 down, both cut to whole ones.
  EXPECT_EQ(page->Width(), 86);    // 110 mm at 20 dpi
  EXPECT_EQ(page->Height(), 133);  // 170 mm
}

TEST(TwainTest, AGrayOnlyScannerRefusesColourAndSendsGray) {
  TSaneTestConfig sane({"tintoragray"});
  ASSERT_TRUE(TWAIN_IsAvailable());
  ASSERT_EQ(TWAIN_Sources().size(), 2u);
  EXPECT_EQ(TWAIN_Sources()[0].Model, "Gray flatbed");
  // 0 and not ~0u: the source is open and has refused colour, so a page can still be acquired.
  ASSERT_EQ(OpenForColour(), 0u);
  const auto page = Picture(TWAIN_AcquireNative(0));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->BitCount(), 8u);
  EXPECT_EQ(page->Width(), 16);
  EXPECT_EQ(page->Height(), 8);
  // A gray table, and the ramp the scanner sends: value 16 x + y.
  EXPECT_EQ(page->Info->bmiColors[200].rgbRed, 200);
  // The ramp gives 83 here. With 16 columns and 8 rows its highest value is 247, so it fits a byte
  // without wrapping.
  EXPECT_EQ(page->PictureRow(3)[5], 16 * 5 + 3);
}

TEST(TwainTest, CancellingAPageEndsTheAcquisition) {
  TSaneTestConfig sane({"test"}, ColourTestConf("scan-source \"Automatic Document Feeder\"\n"));
  OpenForColour();
  // The first page arrives whole, so the cancelling below meets a running acquisition with pages
  // still in the feeder.
  ASSERT_TRUE(Picture(TWAIN_AcquireNative(kPixelTypeRgb)));
  // Returning false from the progress callback gives up the page: null comes back, and the source
  // is closed without a further call.
  EXPECT_EQ(TWAIN_AcquireNative(kPixelTypeRgb, [](float) { return false; }), nullptr);
  EXPECT_EQ(TWAIN_LastEnd(), TScanEnd::Cancelled);
  EXPECT_FALSE(TWAIN_SourceIsOpen());
}

TEST(TwainTest, AScannerFailureIsReportedWithSanesWords) {
  TSaneTestConfig sane({"tintoragray"});
  // The jammed device opens normally; the failure shows only when a page is asked for.
  ASSERT_TRUE(TWAIN_OpenDefaultSource({"tintoragray:jammed", 0}));
  EXPECT_EQ(TWAIN_AcquireNative(0), nullptr);
  EXPECT_EQ(TWAIN_LastEnd(), TScanEnd::DeviceError);
  // The wording SANE itself gives for its jammed status.
  EXPECT_EQ(TWAIN_LastErrorText(), "Document feeder jammed");
  EXPECT_FALSE(TWAIN_SourceIsOpen());
}

TEST(TwainTest, TheResolutionsComeFromTheDevice) {
  TSaneTestConfig sane({"test", "tintoragray"}, ColourTestConf());
  ASSERT_TRUE(TWAIN_IsAvailable());
  // A range of 1 to 1200 dpi: the usual steps inside it and the current value.
  const TScanResolutions range = TWAIN_SourceResolutions("test:0");
  // 20 is none of the usual steps and is offered because it is the current value.
  EXPECT_EQ(range.Current, 20);
  EXPECT_EQ(range.Offered, (std::vector<int32_t>{20, 50, 75, 100, 150, 200, 300, 400, 600, 1200}));
  // A list: as the device gives it.
  const TScanResolutions list = TWAIN_SourceResolutions("tintoragray:0");
  EXPECT_EQ(list.Current, 75);
  EXPECT_EQ(list.Offered, (std::vector<int32_t>{75, 150, 300}));
  // An unknown name gives an empty answer here, whereas opening falls back to the first device.
  EXPECT_TRUE(TWAIN_SourceResolutions("test:9").Offered.empty());
}

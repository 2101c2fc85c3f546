/*
 * Checks the picture facts shown to the user: DescribeImage turns a header and optional metadata
 * into texts, and the dialog shows such texts in labels. Pictures are made in memory with known
 * sizes and resolutions, so the expected strings can be worked out by hand. A text missing from
 * the fake table appears as its section and number, such as "Common#70", which lets a test see
 * which entry was asked for. Without a picture a message box comes up, and its answer is queued
 * before the call.
 */
#include <gtest/gtest.h>
#include <QLabel>
#include <QMessageBox>

#include "FakeTexts.h"
#include "ModalAnswer.h"
#include "imaging/MetadataParts.h"
#include "shell/ImageInformation.h"
#include "shell/MessageBoxes.h"
#include "tests/support/IccProfiles.h"
#include "tests/support/Pictures.h"

namespace {

class ImageInformationTest : public ::testing::Test {
 protected:
  ImageInformationTest() {
    Texts.Set("Common", 76, "pixels");
    Texts.Set("Common", 77, "bits per pixel");
    Texts.Set("Common", 69, "Width");
    Texts.Set("Common", 57, "no memory");
  }
  TFakeTexts Texts;
};

TEST_F(ImageInformationTest, ValuesFromTheHeader) {
  auto picture = MakeFlatPicture(1000, 500, {1, 2, 3});
  // Pixels per metre times 0.0254 gives dpi: 2835 is 72.009 and 11811 is 299.9994, rounded to 72
  // and 300.
  picture->Info->bmiHeader.biXPelsPerMeter = 2835;
  picture->Info->bmiHeader.biYPelsPerMeter = 11811;
  const TImageFacts facts = DescribeImage(*picture, Texts);
  EXPECT_EQ(facts.BitDepth, "24 bits per pixel");
  EXPECT_EQ(facts.Width, "1000 pixels");
  EXPECT_EQ(facts.Height, "500 pixels");
  EXPECT_EQ(facts.Resolution, "72 x 300 dpi");
  // (40 + 1000 x 3 x 500) / 1024 = 1464.88
  EXPECT_EQ(facts.FullSize, "1465 K");

  // Rows are padded to 4 bytes and a colour table counts: 5 x 3 -> 8 bytes a row.
  BITMAPINFOHEADER header = MakeHeader24(5, 256);
  // At 8 bits a pixel the five pixels take 5 bytes, padded to 8, and the colour table adds 256
  // entries of 4 bytes, the 1024 in the sum below.
  header.biBitCount = 8;
  TDIBImage palette;
  ASSERT_TRUE(palette.CreateFromHeader(header));
  EXPECT_EQ(DescribeImage(palette, Texts).FullSize, "3 K");  // (40 + 1024 + 8 x 256) / 1024 = 3.04
  EXPECT_EQ(DescribeImage(palette, Texts).Resolution, "0 x 0 dpi");
}

TEST_F(ImageInformationTest, DialogShowsCaptionsAndValues) {
  auto picture = MakeFlatPicture(1000, 500, {1, 2, 3});
  TImageInformationDialog dialog(Texts, *picture);
  EXPECT_EQ(dialog.windowTitle(), "Image Information#0");
  EXPECT_EQ(dialog.findChild<QLabel*>("lbWidthValue")->text(), "1000 pixels");
  QStringList captions;
  // Value labels carry an object name and captions do not, which is how the two are told apart.
  for (const QLabel* label : dialog.findChildren<QLabel*>())
    if (label->objectName().isEmpty()) captions << label->text();
  for (const char* caption :
       {"Image Information#1:", "Width:", "Common#70:", "Common#71:", "Image Information#2:"})
    EXPECT_TRUE(captions.contains(caption)) << caption;
}

TEST_F(ImageInformationTest, TheColourProfileIsNamedByItsDescription) {
  auto picture = MakeFlatPicture(10, 10, {1, 2, 3});
  auto metadataWith = [](std::vector<uint8_t> profile) {
    imaging::TMetadataParts parts;
    parts.Icc = std::move(profile);
    return TPictureMetadata(imaging::PackMetadata(parts));
  };
  // Without metadata the text for a missing profile takes the place of a name.
  EXPECT_EQ(DescribeImage(*picture, Texts).ColourProfile, "Image Information#4");
  EXPECT_EQ(DescribeImage(*picture, Texts, metadataWith(MakeIccProfile("Adobe RGB (1998)"))).ColourProfile,
            "Adobe RGB (1998)");
  EXPECT_EQ(DescribeImage(*picture, Texts, metadataWith(MakeIccProfile("eciRGB v2", 4))).ColourProfile,
            "eciRGB v2");
  const TImageInformationDialog dialog(Texts, *picture, nullptr,
                                       metadataWith(MakeIccProfile("sRGB IEC61966-2.1")));
  EXPECT_EQ(dialog.findChild<QLabel*>("lbColorProfileValue")->text(), "sRGB IEC61966-2.1");
}

TEST_F(ImageInformationTest, NoPictureReportsOutOfMemory) {
  const TMessageBoxes boxes(Texts);
  QString shown;
  WhenModal([&shown](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    shown = box->text();
    box->accept();
  });
  ShowImageInformation(Texts, TDIBImage(), boxes);
  EXPECT_EQ(shown, "no memory");
}

}  // namespace

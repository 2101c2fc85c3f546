// Metadata through the file library: the EXIF, IPTC, XMP and ICC parts of a
// photograph read from one format and written into each other one, with
// sizes and orientation brought up to date; damaged blocks dropped with the
// rest kept; more than the limit refused whole; pictures always read.
#include <gtest/gtest.h>

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <cstring>
#include <string>

#include "imaging/ImagingLimits.h"
#include "imaging/MetadataParts.h"
#include "imaging/MetadataSummary.h"
#include "tests/imaging/ImagingTestSupport.h"
#include "tests/support/IccProfiles.h"
#include "tests/support/PhotoMetadata.h"
#include "tests/support/Pictures.h"

using namespace imaging_test;

namespace {

constexpr int32_t kWidth = 40, kHeight = 24;

// A JPEG of the picture with the segments right behind its start of image.
std::vector<uint8_t> JpegWith(const std::vector<std::vector<uint8_t>>& segments) {
  const auto picture = MakePhotoLikePicture(kWidth, kHeight, 3);
  std::vector<uint8_t> jpeg;
  EXPECT_EQ(WriteMemory(*picture, ".jpg", ipWriteFlags + (8u << ipJpegQualityShift), jpeg), ipOk);
  return JpegWithSegments(jpeg, segments);
}

std::vector<uint8_t> ExifBlock(uint16_t orientation) { return ::ExifBlock(orientation, kWidth, kHeight); }
const std::string& kXmp = kXmpPacket;

// A camera's JPEG: every part, the camera holding it turned (orientation 6).
std::vector<uint8_t> CameraJpeg(const std::vector<uint8_t>& profile) {
  return JpegWith(
      {ExifSegment(ExifBlock(6)), XmpSegment(kXmp), IccSegment(profile), PhotoshopSegment(PhotoshopIptc())});
}

struct TRead {
  int32_t code = -1;
  platform::HGLOBAL picture = nullptr;
  TIpMetadata metadata;
  imaging::TMetadataParts parts;
  ~TRead() {
    if (picture) platform::GlobalFree(picture);
  }
};

void Read(const std::vector<uint8_t>& file, const char* extension, TRead& read) {
  read.code =
      ipImportMemory(file.data(), file.size(), extension, &read.picture, nullptr, nullptr, &read.metadata);
  imaging::UnpackMetadata(read.metadata.Packed.data(), read.metadata.Packed.size(), read.parts);
}

// Writes the picture with the metadata as `format` and reads the file back.
void SaveAndRead(const TDIBImage& picture, const char* format, const TIpMetadata& metadata, TRead& saved) {
  std::vector<uint8_t> file;
  ASSERT_EQ(ipExportMemory(picture.Memory, format, ipWriteFlags, file, nullptr, nullptr, &metadata), ipOk);
  Read(file, format, saved);
  ASSERT_EQ(saved.code, ipOk);
}

bool Holds(const std::vector<uint8_t>& bytes, const std::string& text) {
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

Exiv2::ExifData DecodedExif(const std::vector<uint8_t>& block) {
  Exiv2::ExifData exif;
  if (!block.empty()) Exiv2::ExifParser::decode(exif, block.data(), uint32_t(block.size()));
  return exif;
}

long ExifNumber(const Exiv2::ExifData& exif, const char* key) {
  const auto tag = exif.findKey(Exiv2::ExifKey(key));
  return tag == exif.end() ? -1 : tag->toLong();
}

TEST(MetadataTest, EveryPartTravelsIntoEachFormatWithTheSizesAndOrientationOfThePicture) {
  const std::vector<uint8_t> profile = MakeIccProfile("Adobe RGB (1998)");
  TRead camera;
  Read(CameraJpeg(profile), ".jpg", camera);
  ASSERT_EQ(camera.code, ipOk);
  EXPECT_EQ(camera.metadata.Orientation, 6);
  EXPECT_EQ(camera.metadata.Note, ipMetadataKept);
  const imaging::TMetadataSummary summary =
      imaging::SummarizeMetadata(camera.metadata.Packed.data(), camera.metadata.Packed.size());
  EXPECT_TRUE(summary.Exif && summary.Iptc && summary.Xmp && summary.Profile);
  EXPECT_EQ(summary.ProfileName, "Adobe RGB (1998)");

  // The upright picture, as the program would save it: the sides swapped.
  const auto upright = MakePhotoLikePicture(kHeight, kWidth, 4);
  for (const char* format : {".jpg", ".png", ".tif"}) {
    SCOPED_TRACE(format);
    TRead saved;
    SaveAndRead(*upright, format, camera.metadata, saved);
    EXPECT_EQ(saved.metadata.Note, ipMetadataKept);
    EXPECT_EQ(saved.metadata.Orientation, 1);
    EXPECT_EQ(saved.parts.Icc, profile);  // byte for byte
    const Exiv2::ExifData exif = DecodedExif(saved.parts.Exif);
    EXPECT_EQ(exif.findKey(Exiv2::ExifKey("Exif.Image.Make"))->toString(), "Canon");
    EXPECT_EQ(exif.findKey(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal"))->toString(), "2020:01:02 03:04:05");
    EXPECT_EQ(ExifNumber(exif, "Exif.Image.Orientation"), 1);
    EXPECT_EQ(ExifNumber(exif, "Exif.Photo.PixelXDimension"), kHeight);
    EXPECT_EQ(ExifNumber(exif, "Exif.Photo.PixelYDimension"), kWidth);
    EXPECT_TRUE(Holds(saved.parts.Iptc, "bridge"));
    EXPECT_NE(saved.parts.Xmp.find("Old bridge"), std::string::npos);
    EXPECT_EQ(saved.parts.Xmp.find(">6<"), std::string::npos);  // tiff:Orientation 1 now
  }
}

TEST(MetadataTest, ADamagedBlockIsDroppedAndTheRestKept) {
  const std::vector<uint8_t> profile = MakeIccProfile("Adobe RGB (1998)");
  std::vector<uint8_t> badExif = ExifBlock(6);
  badExif[0] = 'X';  // no byte order
  std::vector<uint8_t> badProfile = profile;
  std::memcpy(badProfile.data() + 36, "xxxx", 4);
  const std::vector<uint8_t> half(profile.begin(), profile.begin() + 200);
  const std::vector<uint8_t> whole = ExifBlock(1), cut(whole.begin(), whole.begin() + 10);
  struct TCase {
    const char* name;
    std::vector<uint8_t> file;
    bool exif, xmp, icc;  // the parts still there
  } cases[] = {
      {"damaged EXIF", JpegWith({ExifSegment(badExif), XmpSegment(kXmp), IccSegment(profile)}), false, true,
       true},
      {"EXIF cut short", JpegWith({ExifSegment(cut), XmpSegment(kXmp)}), false, true, false},
      {"XMP that is no XML",
       JpegWith({ExifSegment(ExifBlock(1)), XmpSegment("<x:xmpmeta <rdf"), IccSegment(profile)}), true, false,
       true},
      {"profile without signature", JpegWith({ExifSegment(ExifBlock(1)), IccSegment(badProfile)}), true,
       false, false},
      {"profile chunk missing", JpegWith({ExifSegment(ExifBlock(1)), IccSegment(half, 1, 2)}), true, false,
       false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TRead read;
    Read(c.file, ".jpg", read);
    ASSERT_EQ(read.code, ipOk);  // the picture opens
    EXPECT_EQ(read.metadata.Note, ipMetadataDamaged);
    EXPECT_EQ(!read.parts.Exif.empty(), c.exif);
    EXPECT_EQ(!read.parts.Xmp.empty(), c.xmp);
    EXPECT_EQ(!read.parts.Icc.empty(), c.icc);
    // Saved again: without the damaged block, and without a note when read.
    TRead again;
    SaveAndRead(*MakePhotoLikePicture(kWidth, kHeight, 3), ".jpg", read.metadata, again);
    EXPECT_EQ(again.metadata.Note, ipMetadataKept);
    EXPECT_EQ(again.parts.Exif.empty(), read.parts.Exif.empty());
  }
}

TEST(MetadataTest, APngChunkWithAWrongChecksumIsDropped) {
  TRead camera;
  Read(CameraJpeg(MakeIccProfile("Adobe RGB (1998)")), ".jpg", camera);
  const auto picture = MakePhotoLikePicture(kWidth, kHeight, 3);
  std::vector<uint8_t> png;
  ASSERT_EQ(ipExportMemory(picture->Memory, ".png", ipWriteFlags, png, nullptr, nullptr, &camera.metadata),
            ipOk);
  const std::string exif = "eXIf";
  const auto at = std::search(png.begin(), png.end(), exif.begin(), exif.end());
  ASSERT_NE(at, png.end());
  at[4] ^= 0xFF;  // a byte of the chunk's data
  TRead read;
  Read(png, ".png", read);
  ASSERT_EQ(read.code, ipOk);
  EXPECT_EQ(read.metadata.Note, ipMetadataDamaged);
  EXPECT_TRUE(read.parts.Exif.empty());
  EXPECT_FALSE(read.parts.Xmp.empty());
  EXPECT_FALSE(read.parts.Icc.empty());
}

TEST(MetadataTest, MoreThanTheLimitIsRefusedWholeAndThePictureStillOpens) {
  // 260 Photoshop segments of 64 KB: more than 16 MB.
  std::vector<std::vector<uint8_t>> segments = {ExifSegment(ExifBlock(6))};
  const std::vector<uint8_t> filler(65000, 0x20);
  for (int i = 0; i < 260; ++i) segments.push_back(PhotoshopSegment(filler));
  TRead read;
  Read(JpegWith(segments), ".jpg", read);
  ASSERT_EQ(read.code, ipOk);
  EXPECT_EQ(read.metadata.Note, ipMetadataTooLarge);
  EXPECT_TRUE(read.metadata.Packed.empty());
  EXPECT_EQ(read.metadata.Orientation, 1);

  // The limit itself: a block of exactly the limit is taken, one byte more is not.
  imaging::TLimits& limits = imaging::Limits();
  const imaging::TLimits saved = limits;
  const std::vector<uint8_t> exif = ExifBlock(1);
  limits.MaxMetadata = exif.size() + 6;
  TRead atLimit, beyond;
  Read(JpegWith({ExifSegment(exif)}), ".jpg", atLimit);
  limits.MaxMetadata = exif.size() + 5;
  Read(JpegWith({ExifSegment(exif)}), ".jpg", beyond);
  // A TIFF file's tags are counted before the file is read for them.
  limits = saved;
  TRead camera, tiff;
  Read(CameraJpeg(MakeIccProfile("Adobe RGB (1998)")), ".jpg", camera);
  std::vector<uint8_t> file;
  ASSERT_EQ(ipExportMemory(MakePhotoLikePicture(kWidth, kHeight)->Memory, ".tif", ipWriteFlags, file, nullptr,
                           nullptr, &camera.metadata),
            ipOk);
  limits.MaxMetadata = 200;
  Read(file, ".tif", tiff);
  limits = saved;
  EXPECT_EQ(atLimit.metadata.Note, ipMetadataKept);
  EXPECT_EQ(beyond.metadata.Note, ipMetadataTooLarge);
  EXPECT_EQ(beyond.code, ipOk);
  EXPECT_EQ(tiff.code, ipOk);
  EXPECT_EQ(tiff.metadata.Note, ipMetadataTooLarge);
}

TEST(MetadataTest, WithoutMetadataAndInBmpAndPcxFilesAreWrittenAsBefore) {
  TRead camera;
  Read(CameraJpeg(MakeIccProfile("Adobe RGB (1998)")), ".jpg", camera);
  const auto picture = MakePhotoLikePicture(kWidth, kHeight, 3);
  const TIpMetadata none;
  for (const char* format : {".jpg", ".png", ".tif", ".bmp", ".pcx"}) {
    SCOPED_TRACE(format);
    std::vector<uint8_t> plain, empty, with;
    ASSERT_EQ(WriteMemory(*picture, format, ipWriteFlags, plain), ipOk);
    ASSERT_EQ(ipExportMemory(picture->Memory, format, ipWriteFlags, empty, nullptr, nullptr, &none), ipOk);
    ASSERT_EQ(ipExportMemory(picture->Memory, format, ipWriteFlags, with, nullptr, nullptr, &camera.metadata),
              ipOk);
    EXPECT_EQ(empty, plain);
    // A file of plain pixels (TIFF's orientation tag at its default
    // included) comes back without metadata, so it is saved the plain way.
    TRead back;
    Read(plain, format, back);
    ASSERT_EQ(back.code, ipOk);
    EXPECT_TRUE(back.metadata.Packed.empty());
    const bool holds = std::string(format) != ".bmp" && std::string(format) != ".pcx";
    EXPECT_EQ(with != plain, holds);
    // And the pixels are the same either way.
    TReadResult a = ReadMemory(plain, format), b = ReadMemory(with, format);
    ASSERT_EQ(a.code, ipOk);
    ASSERT_EQ(b.code, ipOk);
    EXPECT_TRUE(SamePixels(*a.picture, *b.picture));
  }
}

TEST(MetadataTest, AnOldExifThumbnailIsReplacedByOneOfThePicture) {
  // The camera's EXIF with a thumbnail of a black picture.
  Exiv2::ExifData exif = DecodedExif(ExifBlock(1));
  const auto black = MakeFlatPicture(16, 16, {0, 0, 0});
  std::vector<uint8_t> oldThumbnail;
  ASSERT_EQ(WriteMemory(*black, ".jpg", ipWriteFlags, oldThumbnail), ipOk);
  Exiv2::ExifThumb(exif).setJpegThumbnail(oldThumbnail.data(), long(oldThumbnail.size()));
  Exiv2::Blob blob;
  Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
  TRead camera;
  Read(JpegWith({ExifSegment(blob)}), ".jpg", camera);
  ASSERT_FALSE(camera.parts.Exif.empty());

  const auto white = MakeFlatPicture(320, 200, {255, 255, 255});
  for (const char* format : {".jpg", ".png"}) {
    SCOPED_TRACE(format);
    TRead saved;
    SaveAndRead(*white, format, camera.metadata, saved);
    Exiv2::ExifData written = DecodedExif(saved.parts.Exif);
    const Exiv2::DataBuf thumbnail = Exiv2::ExifThumbC(written).copy();
    ASSERT_GT(thumbnail.size_, 0);
    const TReadResult shown =
        ReadMemory(std::vector<uint8_t>(thumbnail.pData_, thumbnail.pData_ + thumbnail.size_), ".jpg");
    ASSERT_EQ(shown.code, ipOk);
    EXPECT_EQ(shown.picture->Width(), 160);
    EXPECT_EQ(shown.picture->Height(), 100);
    EXPECT_GE(ColourAt(*shown.picture, 80, 50).rgbtGreen, 250);  // white now
  }
  // A TIFF file keeps no thumbnail: it would be a second picture of it.
  TRead saved;
  SaveAndRead(*white, ".tif", camera.metadata, saved);
  Exiv2::ExifData written = DecodedExif(saved.parts.Exif);
  EXPECT_EQ(Exiv2::ExifThumbC(written).copy().size_, 0);
  EXPECT_EQ(written.findKey(Exiv2::ExifKey("Exif.Image.Make"))->toString(), "Canon");
}

}  // namespace

// The library's contract: the parameter block, the choice of codec by
// extension, the flags reaching the codecs, progress and cancel, and saves
// that never leave a partial file or spoil the old one.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "imaging/Codec.h"
#include "imaging/FileExtension.h"
#include "platform/GlobalMemory.h"
#include "tests/imaging/ImagingTestSupport.h"
#include "tests/support/Pictures.h"

using namespace imaging_test;

namespace {

// One extension for each format, used by the tests that repeat the same check over the codecs.
constexpr const char* kExtensions[] = {".bmp", ".pcx", ".png", ".jpg", ".tif"};

// The other fields are filled in properly for a save, so the refusal comes from BlockSize. The
// import gets the same block, and a null pointer must give the same code instead of a crash.
TEST(ImportExport, BlockOfAnotherSizeIsRefused) {
  auto picture = MakeFlatPicture(4, 4, {1, 2, 3});
  TTempDir dir;
  const std::string name = dir.File("a.bmp");
  TIpParams params;
  params.BlockSize = 151;
  params.FileName = name.c_str();
  params.Memory = picture->Memory;
  params.Flags = ipWriteFlags;
  EXPECT_EQ(ipExportInd(&params), ipBadParameters);
  EXPECT_EQ(ipImportInd(&params), ipBadParameters);
  EXPECT_EQ(ipImportInd(nullptr), ipBadParameters);
  EXPECT_TRUE(dir.Names().empty());
}

TEST(ImportExport, ExtensionPicksTheCodecInAnyCase) {
  auto picture = MakePhotoLikePicture(9, 7);
  TTempDir dir;
  // Besides mixed case, the list holds the longer and rarer spellings of JPEG and TIFF, which must
  // reach the same codec as .jpg and .tif.
  for (const char* name :
       {"a.BMP", "b.Png", "c.TIF", "d.PCX", "e.JPG", "f.jpeg", "g.JPE", "h.tiff", "i.TIFF"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(WriteFile(*picture, dir.File(name), ipWriteFlags + ipTiffUncompressed), ipOk);
    const TReadResult read = ReadFile(dir.File(name));
    ASSERT_EQ(read.code, ipOk);
    EXPECT_EQ(read.picture->Width(), 9);
  }
  // "jpg2" begins with a known extension, so matching just the first letters would let it through.
  for (const char* name : {"j.gif", "k.jpg2", "noextension"}) {
    EXPECT_EQ(WriteFile(*picture, dir.File(name), ipWriteFlags), ipUnknownFormat) << name;
    EXPECT_EQ(ReadFile(dir.File(name)).code, ipUnknownFormat) << name;
  }
  // The dot in the folder name must not count: "/a.b/c" has no extension. LowerCaseExtension
  // changes case alone, while FormatExtension also folds the aliases into one spelling.
  EXPECT_EQ(imaging::LowerCaseExtension("/a.b/C.JPG"), ".jpg");
  EXPECT_EQ(imaging::LowerCaseExtension("/a.b/c"), "");
  EXPECT_EQ(imaging::FormatExtension("/a.b/C.JPEG"), ".jpg");
  EXPECT_EQ(imaging::FormatExtension("c.Jpe"), ".jpg");
  EXPECT_EQ(imaging::FormatExtension("c.TIFF"), ".tif");
  EXPECT_EQ(imaging::FormatExtension("c.PCX"), ".pcx");
}

TEST(ImportExport, MissingFilesAndFoldersGiveTheOpenCode) {
  TTempDir dir;
  EXPECT_EQ(ReadFile(dir.File("missing.png")).code, ipOpenError);
  // A folder with a picture's extension gets past the choice of codec and must fail at opening,
  // for reading here and for writing below.
  std::filesystem::create_directory(dir.File("folder.png"));
  EXPECT_EQ(ReadFile(dir.File("folder.png")).code, ipOpenError);
  auto picture = MakeFlatPicture(2, 2, {0, 0, 0});
  // Missing parent folders are an error; the save does not create them.
  EXPECT_EQ(WriteFile(*picture, dir.File("no/such/folder.bmp"), ipWriteFlags), ipOpenError);
  EXPECT_EQ(WriteFile(*picture, dir.File("folder.png"), ipWriteFlags), ipOpenError);
}

// No bytes at all count as a file that ended too early, while 17 bytes of plain text are long
// enough to look at but match no format.
TEST(ImportExport, EmptyAndForeignFiles) {
  EXPECT_EQ(ReadMemory({}, ".png").code, ipEndOfFile);
  EXPECT_EQ(ReadMemory({'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!', '!'},
                       ".bmp")
                .code,
            ipUnknownFormat);
}

TEST(ImportExport, PictureSavedUnderAnotherExtensionStillOpens) {
  auto picture = MakePhotoLikePicture(6, 5);
  std::vector<uint8_t> png;
  ASSERT_EQ(WriteMemory(*picture, ".png", ipWriteFlags, png), ipOk);
  // The bytes are PNG and the extension says BMP: on reading, the content wins over the name.
  const TReadResult read = ReadMemory(png, ".bmp");
  ASSERT_EQ(read.code, ipOk);
  EXPECT_TRUE(SamePixels(*read.picture, *picture));
}

TEST(ImportExport, InvalidPicturesAndFlagsAreRefusedBeforeTheDiskIsTouched) {
  TTempDir dir;
  auto picture = MakeFlatPicture(3, 3, {9, 9, 9});
  // Quality counts in tens, and 10 lies above the 9 that other tests save with.
  EXPECT_EQ(WriteFile(*picture, dir.File("a.jpg"), ipWriteFlags + (10u << ipJpegQualityShift)),
            ipBadParameters);
  EXPECT_EQ(WriteFile(*picture, dir.File("a.tif"), ipWriteFlags + 0x40), ipBadParameters);
  // A block that is smaller than its header claims.
  platform::HGLOBAL small = platform::GlobalAlloc(platform::GMEM_MOVEABLE, 60);
  // The header describes 3 x 3 pixels of 24 bits. A row of 9 bytes is padded to 12, so header and
  // pixels need 40 + 36 = 76 bytes, but the block has 60. An export that trusted the header would
  // read past its end.
  std::memcpy(platform::GlobalLock(small), picture->Info, 40);
  platform::GlobalUnlock(small);
  TIpParams params;
  params.BlockSize = ipBlockSize;
  const std::string name = dir.File("b.bmp");
  params.FileName = name.c_str();
  params.Flags = ipWriteFlags;
  params.Memory = small;
  EXPECT_EQ(ipExportInd(&params), ipBadParameters);
  // The export leaves the block with the caller, also when it refuses it, so the test frees it.
  platform::GlobalFree(small);
  // Covers the three refused saves at once: no target and no temporary file was made.
  EXPECT_TRUE(dir.Names().empty());
}

// TIFF PackBits (778 + 192 = 970) and JPEG 80 % (778 + 8 x 4096 = 0x830A)
// from the picture's own save, seen in the files the codecs wrote.
TEST(ImportExport, SaveOptionsReachTheCodecs) {
  TTempDir dir;
  auto picture = MakePhotoLikePicture(40, 30);
  TSaveOptions options;
  options.TiffCompression = 1;
  EXPECT_EQ(ipWriteFlags + SaveFormatBits("x.tif", options), 970u);
  ASSERT_EQ(picture->SaveToFile(dir.File("p.tif"), nullptr, nullptr, options), 0);
  // Turns off libtiff's error messages for the whole process.
  TIFFSetErrorHandler(nullptr);
  TIFF* tiff = TIFFOpen(dir.File("p.tif").c_str(), "r");
  ASSERT_NE(tiff, nullptr);
  // TIFFGetField writes through an untyped pointer, so the variable must have the 16 bits of this
  // tag.
  uint16_t compression = 0;
  TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression);
  TIFFClose(tiff);
  EXPECT_EQ(compression, COMPRESSION_PACKBITS);

  // Quality q scales the standard luminance table, whose first entry is 16.
  for (int quality : {1, 8, 9}) {
    options.JpegQuality = quality;
    const std::string name = dir.File("q" + std::to_string(quality) + ".jpg");
    ASSERT_EQ(picture->SaveToFile(name, nullptr, nullptr, options), 0);
    std::FILE* file = std::fopen(name.c_str(), "rb");
    jpeg_decompress_struct c{};
    jpeg_error_mgr errors;
    // The error handler must be in place before jpeg_create_decompress, because libjpeg reports
    // failures through it from then on.
    c.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&c);
    jpeg_stdio_src(&c, file);
    // Reading the header is enough to fill the quantisation tables; no pixels are decoded.
    jpeg_read_header(&c, TRUE);
    const int q = quality * 10;
    // libjpeg's own scaling rule. Quality 10 gives scale 500 and entry (8000 + 50) / 100 = 80;
    // quality 80 gives 40 and 6; quality 90 gives 20 and 3. The three expected values differ, so
    // an option that got lost on the way would show.
    const int scale = q < 50 ? 5000 / q : 200 - 2 * q;
    EXPECT_EQ(int(c.quant_tbl_ptrs[0]->quantval[0]), std::clamp((16 * scale + 50) / 100, 1, 255)) << quality;
    jpeg_destroy_decompress(&c);
    std::fclose(file);
  }
}

TEST(ImportExport, PictureLoadTakesTheBlockAndFailureLeavesItAlone) {
  TTempDir dir;
  auto source = MakePhotoLikePicture(12, 8);
  ASSERT_EQ(source->SaveToFile(dir.File("a.png"), nullptr, nullptr, TSaveOptions{}), 0);
  TDIBImage picture;
  ASSERT_EQ(picture.LoadFromFile(dir.File("a.png")), 0);
  EXPECT_NE(picture.Memory, nullptr);
  EXPECT_TRUE(SamePixels(picture, *source));
  // Comparing the handle, not just the pixels, shows that the failed load did not swap the block
  // for another one.
  const platform::HGLOBAL before = picture.Memory;
  EXPECT_EQ(picture.LoadFromFile(dir.File("missing.png")), ipOpenError);
  EXPECT_EQ(picture.Memory, before);
  // Only a picture in one block can be saved.
  TDIBImage empty;
  EXPECT_EQ(empty.SaveToFile(dir.File("b.png"), nullptr, nullptr, TSaveOptions{}), ipBadParameters);
}

// Answers with the section and position it was asked for, so the expected strings show which table
// entry was looked up, whatever the real texts say.
struct TNumberedTexts : TTextSource {
  std::string GetText(std::string_view section, int position) const override {
    return std::string(section) + "#" + std::to_string(position);
  }
};

TEST(ImportExport, ErrorTextsFollowTheTable) {
  const TNumberedTexts texts;
  // The codes have gaps but the texts are consecutive: 2 to 9 map to code - 2, then 12 and 16 take
  // the next places, 8 and 9. Codes without a text, such as 1 for a cancel, give an empty string.
  const std::pair<int, const char*> cases[] = {{2, "INPUT_OUTPUT#0"},
                                               {3, "INPUT_OUTPUT#1"},
                                               {7, "INPUT_OUTPUT#5"},
                                               {8, "INPUT_OUTPUT#6"},
                                               {9, "INPUT_OUTPUT#7"},
                                               {12, "INPUT_OUTPUT#8"},
                                               {16, "INPUT_OUTPUT#9"},
                                               {1, ""},
                                               {10, ""}};
  for (const auto& [code, text] : cases) EXPECT_EQ(TDIBImage::ErrorText(code, texts), text) << code;
}

// Every codec, reading and writing: percentages that never go down, a
// call at least every 20 rows (every band a codec works in), 100 at the end.
TEST(ImportExportProgress, RisesToOneHundred) {
  TTempDir dir;
  // 300 rows with a call at least every 20 rows make 300 / 20 = 15 calls, the lower bound below.
  auto picture = MakePhotoLikePicture(50, 300);
  for (const char* ext : kExtensions) {
    // The PNG flag goes to the other codecs too, which must accept it.
    for (uint32_t format : {0u, ipPngInterlaced}) {
      SCOPED_TRACE(std::string(ext) + (format ? " interlaced" : ""));
      const std::string name = dir.File(std::string("p") + ext);
      TProgressLog log;
      ASSERT_EQ(WriteFile(*picture, name, ipWriteFlags + format, LogProgress, &log), ipOk);
      // An assertion that ends the test, because back() below needs a list that is not empty.
      ASSERT_GE(log.percents.size(), 15u);
      // Equal neighbours pass: several calls may report the same percentage.
      EXPECT_TRUE(std::is_sorted(log.percents.begin(), log.percents.end()));
      EXPECT_EQ(log.percents.back(), 100);
      TProgressLog readLog;
      ASSERT_EQ(ReadFile(name, LogProgress, &readLog).code, ipOk);
      ASSERT_GE(readLog.percents.size(), 15u);
      EXPECT_TRUE(std::is_sorted(readLog.percents.begin(), readLog.percents.end()));
      EXPECT_EQ(readLog.percents.back(), 100);
    }
  }
}

// A stop at the first, a middle and the last call: code 1, no block left,
// no file (or the old file as it was), no temporary file in the folder.
TEST(ImportExportProgress, CancelLeavesNothingBehind) {
  TTempDir dir;
  auto picture = MakePhotoLikePicture(40, 200);
  // Differs from the new picture in size and colour, so a save that replaced the old file would
  // change its bytes.
  auto old = MakeFlatPicture(3, 3, {1, 2, 3});
  for (const char* ext : kExtensions) {
    const std::string fresh = dir.File(std::string("new") + ext);
    const std::string kept = dir.File(std::string("old") + ext);
    ASSERT_EQ(WriteFile(*old, kept, ipWriteFlags), ipOk);
    const std::vector<uint8_t> oldBytes = ReadBytes(kept);
    // A complete run counts the calls first, and the stops are taken from that count: 21 calls
    // would give stops at 0, 10 and 20.
    TProgressLog all;
    ASSERT_EQ(WriteFile(*picture, dir.File(std::string("full") + ext), ipWriteFlags, LogProgress, &all),
              ipOk);
    for (int stop : {0, int(all.percents.size()) / 2, int(all.percents.size()) - 1}) {
      SCOPED_TRACE(std::string(ext) + " stop at call " + std::to_string(stop));
      const size_t blocks = platform::GlobalBlocksAlive();
      TProgressLog log;
      log.stopAtCall = stop;
      // A stop at the last call must cancel as well, so the finished file may not take its final
      // name before that call has been answered.
      EXPECT_EQ(WriteFile(*picture, fresh, ipWriteFlags, LogProgress, &log), ipCancelled);
      EXPECT_FALSE(std::filesystem::exists(fresh));
      // The call number is the length of the log, so a used log would start too high and miss the
      // stop.
      log = TProgressLog{};
      log.stopAtCall = stop;
      EXPECT_EQ(WriteFile(*picture, kept, ipWriteFlags, LogProgress, &log), ipCancelled);
      EXPECT_EQ(ReadBytes(kept), oldBytes);
      log = TProgressLog{};
      log.stopAtCall = stop;
      // The stop was counted on a save, so reading the same picture must make at least as many
      // calls for it to be reached.
      EXPECT_EQ(ReadFile(dir.File(std::string("full") + ext), LogProgress, &log).code, ipCancelled);
      EXPECT_EQ(platform::GlobalBlocksAlive(), blocks);
    }
  }
  std::vector<std::string> names = dir.Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names.size(), 10u);  // old and full of each format, nothing else
  // A leading dot would mark a hidden file, such as a temporary one left beside the target.
  for (const std::string& name : names) EXPECT_NE(name[0], '.') << name;
  // The picture's own load reports a cancel as -1.
  TDIBImage loaded;
  TProgressLog log;
  log.stopAtCall = 1;
  // Unlike ipImportInd, which gives ipCancelled, LoadFromFile turns a cancel into -1. The picture
  // must stay empty.
  EXPECT_EQ(loaded.LoadFromFile(dir.File("full.png"), LogProgress, &log), -1);
  EXPECT_TRUE(loaded.IsEmpty());
}

TEST(ImportExport, SavedFileTakesTheModeOfTheFileItReplaces) {
  TTempDir dir;
  auto picture = MakeFlatPicture(2, 2, {5, 5, 5});
  const std::string name = dir.File("a.bmp");
  ASSERT_EQ(WriteFile(*picture, name, ipWriteFlags), ipOk);
  // A mode that a new file would not get under the usual umask of 022, which gives 0644, so
  // keeping it cannot be chance.
  std::filesystem::permissions(name, std::filesystem::perms(0640));
  ASSERT_EQ(WriteFile(*picture, name, ipWriteFlags), ipOk);
  EXPECT_EQ(std::filesystem::status(name).permissions(), std::filesystem::perms(0640));
  // Saving over a link writes the file it names and keeps the link.
  std::filesystem::create_symlink(name, dir.File("link.bmp"));
  // Three pixels wide instead of two, so the width read through the real name below proves that
  // the link's target was written.
  auto other = MakeFlatPicture(3, 1, {7, 7, 7});
  ASSERT_EQ(WriteFile(*other, dir.File("link.bmp"), ipWriteFlags), ipOk);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.bmp")));
  EXPECT_EQ(ReadFile(name).picture->Width(), 3);
}

TEST(ImportExport, PicturesBeyondTheLimitsAreRefusedAsTooLarge) {
  // A BMP header alone, claiming 65501 x 1 and then 30000 x 30000 pixels.
  for (const auto& [width, height] : {std::pair{65501, 1}, std::pair{30000, 30000}}) {
    TBytes bmp;
    // File header and info header, 14 + 40 = 54 bytes, which is also the offset of the pixels. The
    // low byte goes first, so 0x4D42 comes out as "BM". No pixels follow, so the size must be
    // refused from the header, before missing data is noticed.
    bmp.U16(0x4D42).U32(0).U32(0).U32(54).U32(40).U32(uint32_t(width)).U32(uint32_t(height)).U16(1).U16(24);
    bmp.U32(0).U32(0).U32(0).U32(0).U32(0).U32(0);
    EXPECT_EQ(ReadMemory(bmp.Bytes(), ".bmp").code, ipTooLarge) << width << " x " << height;
  }
  // And a block that cannot be had.
  auto picture = MakePhotoLikePicture(100, 100);
  std::vector<uint8_t> bmp;
  ASSERT_EQ(WriteMemory(*picture, ".bmp", ipWriteFlags, bmp), ipOk);
  // The pixels alone need 100 rows of 300 bytes, far above 1000. The limit is set after the BMP
  // was made, so it hits just the read.
  platform::SetGlobalAllocLimitForTesting(1000);
  EXPECT_EQ(ReadMemory(bmp, ".bmp").code, ipNoMemory);
  // The limit holds for the whole process and must be lifted before other tests allocate.
  platform::SetGlobalAllocLimitForTesting(0);
}

}  // namespace

namespace {

// A disk that fills up after `room` bytes.
class TFullSink : public imaging::TByteSink {
 public:
  explicit TFullSink(size_t room) : room_(room) {}
  bool Write(const void*, size_t bytes) override {
    // The first failure sticks: later writes fail too, even small ones that would fit. A write
    // that does not fit is refused whole, and position and size stay as they were.
    if (code_ != ipOk || position_ + bytes > room_) {
      code_ = ipWriteError;
      return false;
    }
    position_ += bytes;
    // The size is the furthest point written, so going back to patch a header does not shrink it.
    size_ = std::max(size_, position_);
    return true;
  }
  // Moving beyond the room is allowed; the next write there fails.
  bool Seek(uint64_t position) override {
    position_ = position;
    return code_ == ipOk;
  }
  uint64_t Position() const override { return position_; }
  uint64_t Size() const override { return size_; }
  // Nothing was stored, so there is nothing to read back.
  size_t ReadAt(uint64_t, void*, size_t) override { return 0; }
  int32_t Code() const override { return code_; }

 private:
  size_t room_;
  uint64_t position_ = 0, size_ = 0;
  int32_t code_ = ipOk;
};

TEST(ImportExport, FullDiskGivesTheWriteCodeInEveryCodec) {
  auto picture = MakePhotoLikePicture(300, 200);
  for (const char* ext : kExtensions)
    for (size_t room : {size_t(0), size_t(100), size_t(5000)}) {
      imaging::TDibView view;
      ASSERT_EQ(view.Open(picture->Memory), ipOk);
      TFullSink sink(room);
      // Without a callback there is nobody to cancel, so the code can come from the sink alone.
      imaging::TProgressReporter progress(nullptr, nullptr);
      // The codec is called directly, without ipExportInd, so no file is involved and its own
      // handling of a failed write is what gets tested.
      const imaging::TCodec* codec = imaging::CodecForExtension(ext);
      EXPECT_EQ(codec->Write(view, imaging::TWriteOptions{}, sink, progress), ipWriteError)
          << ext << " " << room;
    }
}

}  // namespace

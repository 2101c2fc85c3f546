// The clipboard's BMP bytes to and from packed DIBs, with the shapes other
// programs write and the damage a hostile clipboard can bring.
#include "platform/ClipboardDib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/DibLayout.h"

using namespace platform;

namespace {

// Appends the value as it lies in memory. The type named in the call sets the number of bytes, and
// on a little-endian machine 0x4D42 comes out as 'B', 'M'.
template <class T>
void Put(std::vector<uint8_t>& bytes, T value) {
  const auto* p = reinterpret_cast<const uint8_t*>(&value);
  bytes.insert(bytes.end(), p, p + sizeof value);
}

// A BMP file: file header (pixel offset given or right), the header bytes,
// then table and pixels.
std::vector<uint8_t> File(const std::vector<uint8_t>& header, const std::vector<uint8_t>& rest,
                          int64_t offBits = -1) {
  std::vector<uint8_t> bytes;
  Put<uint16_t>(bytes, 0x4D42);
  Put<uint32_t>(bytes, uint32_t(14 + header.size() + rest.size()));
  Put<uint32_t>(bytes, 0);
  // Left at -1, the offset is the end of the header. The parameter has 64 bits so that a test can
  // still give any 32-bit offset, even 0xFFFFFFF0.
  Put<uint32_t>(bytes, offBits < 0 ? uint32_t(14 + header.size()) : uint32_t(offBits));
  bytes.insert(bytes.end(), header.begin(), header.end());
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  return bytes;
}

// Builds the 40 bytes of a BITMAPINFOHEADER for one plane. A negative height means rows stored
// from the top down, and `colours` is the number of table entries, 0 standing for the full table
// of that depth.
std::vector<uint8_t> InfoHeader(int32_t width, int32_t height, uint16_t bits, uint32_t compression = BI_RGB,
                                uint32_t colours = 0, uint32_t size = 40) {
  std::vector<uint8_t> h;
  Put<uint32_t>(h, size);
  Put<int32_t>(h, width);
  Put<int32_t>(h, height);
  Put<uint16_t>(h, 1);
  Put<uint16_t>(h, bits);
  Put<uint32_t>(h, compression);
  Put<uint32_t>(h, 0);
  Put<int32_t>(h, 3780);
  Put<int32_t>(h, 3780);
  Put<uint32_t>(h, colours);
  Put<uint32_t>(h, 0);
  // The header gets the length it claims: 124 adds 84 zero bytes, 30 cuts the last fields off.
  h.resize(size, 0);
  return h;
}

// The 12-byte header of OS/2 1.x.
std::vector<uint8_t> CoreHeader(uint16_t width, uint16_t height, uint16_t bits) {
  std::vector<uint8_t> h;
  Put<uint32_t>(h, 12);
  Put<uint16_t>(h, width);
  Put<uint16_t>(h, height);
  Put<uint16_t>(h, 1);
  Put<uint16_t>(h, bits);
  return h;
}

// Two 3-pixel rows of 24 bits, bottom row first, each padded to 12 bytes.
const std::vector<uint8_t> kRows24 = {1,  2,  3,  4,  5,  6,  7,  8,  9,  0, 0, 0,
                                      11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0};

// Steps over the header and any colour table to the first stored row, which is the bottom one. The
// block stays locked on return, and the pointer is good only while `read` holds the block.
const uint8_t* Pixels(const TBmpReadResult& read) {
  return static_cast<const uint8_t*>(GlobalLock(read.Dib.get())) + DibHeaderSize(read.Header);
}

TEST(ClipboardDib, TwentyFourBitRowsComeBackAsTheyWereWritten) {
  // The file is a temporary that is gone after this statement, so the checks below also need the
  // DIB to hold its own copy of the rows.
  const TBmpReadResult read =
      BmpFileToDib(File(InfoHeader(3, 2, 24), kRows24).data(), 14 + 40 + kRows24.size());
  ASSERT_EQ(read.Status, TBmpReadStatus::Ok);
  EXPECT_EQ(read.Header.biWidth, 3);
  EXPECT_EQ(read.Header.biHeight, 2);
  EXPECT_EQ(read.Header.biBitCount, 24);
  // 40 bytes of header and 24 of rows, 64 in all: a packed DIB has no file header, and 24 bits
  // need no table.
  EXPECT_EQ(GlobalSize(read.Dib.get()), 40 + kRows24.size());
  EXPECT_EQ(std::memcmp(Pixels(read), kRows24.data(), kRows24.size()), 0);
  GlobalUnlock(read.Dib.get());

  // And written again: file header, then exactly the DIB.
  std::vector<uint8_t> file;
  const auto* dib = static_cast<const uint8_t*>(GlobalLock(read.Dib.get()));
  ASSERT_TRUE(DibToBmpFile(dib, 40, dib + 40, kRows24.size(), file));
  GlobalUnlock(read.Dib.get());
  ASSERT_EQ(file.size(), 14 + 40 + kRows24.size());
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  uint32_t offBits;
  // The pixel offset is the field at byte 10 of the file header; here it is 14 + 40 = 54.
  std::memcpy(&offBits, file.data() + 10, 4);
  EXPECT_EQ(offBits, 54u);
  EXPECT_EQ(std::memcmp(file.data() + 14, dib, 40), 0);
}

// The height of -2 comes back as 2, so the rows have to change places: bytes 12 to 23 of the file
// become the first row of the DIB.
TEST(ClipboardDib, TopDownRowsAreTurnedBottomUp) {
  const auto bytes = File(InfoHeader(3, -2, 24), kRows24);
  const TBmpReadResult read = BmpFileToDib(bytes.data(), bytes.size());
  ASSERT_EQ(read.Status, TBmpReadStatus::Ok);
  EXPECT_EQ(read.Header.biHeight, 2);
  EXPECT_EQ(std::memcmp(Pixels(read), kRows24.data() + 12, 12), 0);
  EXPECT_EQ(std::memcmp(Pixels(read) + 12, kRows24.data(), 12), 0);
}

TEST(ClipboardDib, OtherHeadersBecomeTheFortyByteHeader) {
  // A V5 header (124 bytes) with the pixels where the offset says, after a gap.
  std::vector<uint8_t> rest(8, 0xEE);
  rest.insert(rest.end(), kRows24.begin(), kRows24.end());
  // The pixels start at 14 + 124 + 8 = 146. A reader that took them straight after the header
  // would return the 0xEE filler.
  auto bytes = File(InfoHeader(3, 2, 24, BI_RGB, 0, 124), rest, 14 + 124 + 8);
  TBmpReadResult read = BmpFileToDib(bytes.data(), bytes.size());
  ASSERT_EQ(read.Status, TBmpReadStatus::Ok);
  EXPECT_EQ(read.Header.biSize, 40u);
  EXPECT_EQ(std::memcmp(Pixels(read), kRows24.data(), kRows24.size()), 0);

  // OS/2: 16-bit sizes and a table of 3-byte entries, here 1 bit per pixel.
  bytes = File(CoreHeader(2, 1, 1), {10, 20, 30, 40, 50, 60, 0x80, 0, 0, 0});
  read = BmpFileToDib(bytes.data(), bytes.size());
  ASSERT_EQ(read.Status, TBmpReadStatus::Ok);
  EXPECT_EQ(read.Header.biBitCount, 1);
  // The OS/2 header has no field for the number of colours, so it follows from the depth: 1 bit
  // gives 2 entries.
  EXPECT_EQ(read.Header.biClrUsed, 2u);
  const auto* dib = static_cast<const uint8_t*>(GlobalLock(read.Dib.get()));
  // Each 3-byte entry gains a zero fourth byte, so the table grows from 6 to 8 bytes. The 0x80
  // after it is the first byte of the row, which shows that the pixels follow the table directly.
  const uint8_t table[] = {10, 20, 30, 0, 40, 50, 60, 0, 0x80};
  EXPECT_EQ(std::memcmp(dib + 40, table, sizeof table), 0);
}

TEST(ClipboardDib, AWrongPixelOffsetFallsBackToTheRowsAfterTheTable) {
  const auto bytes = File(InfoHeader(3, 2, 24), kRows24, 0xFFFFFFF0);
  const TBmpReadResult read = BmpFileToDib(bytes.data(), bytes.size());
  ASSERT_EQ(read.Status, TBmpReadStatus::Ok);
  EXPECT_EQ(std::memcmp(Pixels(read), kRows24.data(), kRows24.size()), 0);
}

TEST(ClipboardDib, CompressedOrBitFieldPixelsAreUnsupportedButTellTheirDepth) {
  // Header must be filled in although there is no DIB, since the depth is read from it.
  for (const auto& [bits, compression] : {std::pair<uint16_t, uint32_t>{32, BI_BITFIELDS}, {8, BI_RLE8}}) {
    const auto bytes = File(InfoHeader(3, 2, bits, compression), std::vector<uint8_t>(64, 0));
    const TBmpReadResult read = BmpFileToDib(bytes.data(), bytes.size());
    EXPECT_EQ(read.Status, TBmpReadStatus::Unsupported);
    EXPECT_EQ(read.Header.biBitCount, bits);
    EXPECT_FALSE(read.Dib);
  }
}

TEST(ClipboardDib, DamagedBytesAreRefusedWithoutAllocatingTheirClaims) {
  // The count is compared again at the end, so a refused bitmap may not leave a memory block
  // behind.
  const size_t blocksBefore = GlobalBlocksAlive();
  std::vector<uint8_t> truncated = File(InfoHeader(3, 2, 24), kRows24);
  // One byte is missing from the padding of the last row; that is enough to refuse the file.
  truncated.resize(truncated.size() - 1);
  // Claims 60000 rows of 180000 bytes, 10.8 GB, with 24 bytes behind the header.
  std::vector<uint8_t> huge = File(InfoHeader(60000, 60000, 24), kRows24);
  // At 4 bytes per pixel this comes to nearly 2 to the power of 64, more than a signed 64-bit size
  // holds, so the size must be checked without overflowing.
  std::vector<uint8_t> hugeRows = File(InfoHeader(0x7FFFFFFF, 0x7FFFFFFF, 32), kRows24);
  std::vector<uint8_t> notBmp = File(InfoHeader(3, 2, 24), kRows24);
  notBmp[0] = 'X';
  const std::vector<std::vector<uint8_t>> invalid = {
      {},
      {'B', 'M'},
      truncated,
      notBmp,
      File(InfoHeader(0, 2, 24), kRows24),
      File(InfoHeader(3, 0, 24), kRows24),
      File(InfoHeader(3, 2, 7), kRows24),
      File(InfoHeader(3, 2, 24, BI_RGB, 0, 200), kRows24),  // no such header
      File(InfoHeader(3, 2, 24, BI_RGB, 0, 30), kRows24),
      File(InfoHeader(3, 2, 8, BI_RGB, 300), kRows24),  // more colours than indices
      File(InfoHeader(3, 2, 8, BI_RGB, 0), kRows24),    // the table of 256 is missing
      huge,
  };
  for (size_t i = 0; i < invalid.size(); ++i) {
    const TBmpReadResult read = BmpFileToDib(invalid[i].data(), invalid[i].size());
    EXPECT_NE(read.Status, TBmpReadStatus::Ok) << i;
    EXPECT_FALSE(read.Dib) << i;
  }
  EXPECT_EQ(BmpFileToDib(hugeRows.data(), hugeRows.size()).Status, TBmpReadStatus::TooLarge);
  // A null pointer is refused even when the size beside it is not zero.
  EXPECT_EQ(BmpFileToDib(nullptr, 100).Status, TBmpReadStatus::Invalid);
  EXPECT_EQ(GlobalBlocksAlive(), blocksBefore);
}

TEST(ClipboardDib, EveryTruncationOfAGoodBitmapIsRefused) {
  std::vector<uint8_t> table;
  // 256 entries of 4 bytes, 1024 in all. The header of this case gives 0 colours, which for 8 bits
  // means that the full table must be there.
  for (int i = 0; i < 256; ++i) table.insert(table.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0});
  const std::vector<uint8_t> rows8 = {1, 2, 3, 0, 4, 5, 6, 0};
  const struct {
    const char* name;
    std::vector<uint8_t> file;
  } cases[] = {
      {"TwentyFourBits", File(InfoHeader(3, 2, 24), kRows24)},
      {"TopDown", File(InfoHeader(3, -2, 24), kRows24)},
      {"Palette",
       [&] {
         std::vector<uint8_t> rest = table;
         rest.insert(rest.end(), rows8.begin(), rows8.end());
         return File(InfoHeader(3, 2, 8), rest);
       }()},
      {"CoreHeader", File(CoreHeader(3, 2, 24), kRows24)},
  };
  const size_t blocksBefore = GlobalBlocksAlive();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole file has to be readable first, or refusing its shorter forms would prove nothing.
    ASSERT_EQ(BmpFileToDib(c.file.data(), c.file.size()).Status, TBmpReadStatus::Ok);
    // Below this length, 26 or 54 bytes, any refusal will do. From there on the answer must be
    // Truncated, and for the palette file that includes each cut inside the table.
    const size_t headerEnd = 14 + (std::string(c.name) == "CoreHeader" ? 12 : 40);
    for (size_t size = 0; size < c.file.size(); ++size) {
      const TBmpReadResult cut = BmpFileToDib(c.file.data(), size);
      ASSERT_NE(cut.Status, TBmpReadStatus::Ok) << size;
      EXPECT_FALSE(cut.Dib) << size;
      // With the whole header there, the reader says what it is: cut short.
      if (size >= headerEnd) {
        EXPECT_EQ(cut.Status, TBmpReadStatus::Truncated) << size;
      }
    }
  }
  EXPECT_EQ(GlobalBlocksAlive(), blocksBefore);
}

TEST(ClipboardDib, FilesOverFourGigabytesCannotBeWritten) {
  // The pixels alone fill the 32-bit size field, so with the headers added the file size no longer
  // fits; 14 + 40 + 1000 does.
  EXPECT_FALSE(BmpFileHeaderFor(40, uint64_t(UINT32_MAX)));
  EXPECT_TRUE(BmpFileHeaderFor(40, 1000));
}

}  // namespace

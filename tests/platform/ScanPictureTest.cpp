// Putting a scanned page together from the frames a scanner sends: the
// formats, and what a scanner that does not keep its word gets.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/DibLayout.h"
#include "platform/ScanPicture.h"

using namespace platform;

namespace {

TScanParameters Frame(TScanFrame format, int32_t width, int32_t lines, int32_t depth = 8, int32_t padding = 0,
                      bool last = true) {
  // The single-colour passes count as one channel, like gray. Line art rounds up to whole bytes,
  // so 10 pixels take 2; two colour pixels at 8 bits take 6, and padding comes on top, so that 2
  // more give a line of 8.
  const int32_t channels = format == TScanFrame::Rgb ? 3 : 1;
  const int32_t bytes = depth == 1 ? (width + 7) / 8 : width * channels * depth / 8;
  return {format, last, bytes + padding, width, lines, depth};
}

// `count` bytes, byte i from the generator.
std::vector<uint8_t> Bytes(size_t count, uint8_t (*byte)(size_t)) {
  std::vector<uint8_t> bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = byte(i);
  return bytes;
}

// Keeps the block locked for as long as the object lives, so Header, Bits and the row pointers
// stay valid until then. Without a block the pointers are null, and Row must not be called.
struct TDib {
  TGlobalBlockPtr Block;
  const BITMAPINFOHEADER* Header = nullptr;
  const uint8_t* Bits = nullptr;
  explicit TDib(TGlobalBlockPtr block) : Block(std::move(block)) {
    if (!Block) return;
    Header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(Block.get()));
    // The pixels begin behind the header and its colour table, if there is one.
    Bits = reinterpret_cast<const uint8_t*>(Header) + DibHeaderSize(*Header);
  }
  // This body runs before the members are destroyed, so the block is unlocked before Block lets go
  // of it.
  ~TDib() {
    if (Block) GlobalUnlock(Block.get());
  }
  // Row y from the top.
  const uint8_t* Row(int32_t y) const {
    // Rows are stored from the bottom up: in a picture of three rows, row 0 from the top is the
    // last one in memory, at index 2.
    return Bits + DibRowSize(*Header) * size_t(Header->biHeight - 1 - y);
  }
};

// A whole frame in one piece.
TScanStatus Send(TScanPicture& page, const TScanParameters& frame, const std::vector<uint8_t>& bytes) {
  // Stops at the first status that is not Ok and returns it, so a refused frame gets no bytes.
  // Taking the picture is left to the caller, which may send further passes first.
  if (const TScanStatus s = page.BeginFrame(frame); s != TScanStatus::Ok) return s;
  if (const TScanStatus s = page.Add(bytes.data(), bytes.size()); s != TScanStatus::Ok) return s;
  return page.EndFrame();
}

}  // namespace

TEST(ScanPictureTest, ColourLinesBecomeBottomUpBlueGreenRedRows) {
  TScanPicture page;
  // Two pixels a line, three lines, two padding bytes after each line.
  const std::vector<uint8_t> bytes{1,  2,  3, 4, 5,  6,  0,  0,  11, 12, 13, 14,
                                   15, 16, 0, 0, 21, 22, 23, 24, 25, 26, 0,  0};
  ASSERT_EQ(Send(page, Frame(TScanFrame::Rgb, 2, 3, 8, 2), bytes), TScanStatus::Ok);
  ASSERT_TRUE(page.Complete());
  const TDib dib(page.TakeDib(300));
  ASSERT_TRUE(dib.Block);
  EXPECT_EQ(dib.Header->biBitCount, 24);
  EXPECT_EQ(dib.Header->biWidth, 2);
  EXPECT_EQ(dib.Header->biHeight, 3);
  // 300 / 0.0254 is 11811.02, stored as a whole number.
  EXPECT_EQ(dib.Header->biXPelsPerMeter, 11811);  // 300 dpi
  // 40 bytes of header and no colour table, then three rows of 6 bytes filled up to 8. The
  // scanner's own two padding bytes are dropped, and the equal size is a coincidence of this
  // width.
  EXPECT_EQ(GlobalSize(dib.Block.get()), 40 + 3 * 8u);
  const uint8_t top[] = {3, 2, 1, 6, 5, 4};
  const uint8_t bottom[] = {23, 22, 21, 26, 25, 24};
  // Six bytes are compared, because the last two of a row are filling.
  EXPECT_EQ(std::memcmp(dib.Row(0), top, 6), 0);
  EXPECT_EQ(std::memcmp(dib.Row(2), bottom, 6), 0);
}

TEST(ScanPictureTest, PiecesOfAnySizeGiveTheSamePage) {
  // A line has 15 bytes of pixels and one of padding, 112 bytes for the seven lines.
  const TScanParameters frame = Frame(TScanFrame::Rgb, 5, 7, 8, 1);
  const std::vector<uint8_t> bytes =
      Bytes(size_t(frame.BytesPerLine) * 7, [](size_t i) { return uint8_t(i * 7); });
  TScanPicture whole, bytewise;
  ASSERT_EQ(Send(whole, frame, bytes), TScanStatus::Ok);
  ASSERT_EQ(bytewise.BeginFrame(frame), TScanStatus::Ok);
  // Single bytes make the pieces end inside pixels and around the padding, so the page has to
  // remember its place in the line between calls.
  for (const uint8_t byte : bytes) ASSERT_EQ(bytewise.Add(&byte, 1), TScanStatus::Ok);
  ASSERT_EQ(bytewise.EndFrame(), TScanStatus::Ok);
  const TDib a(whole.TakeDib(0)), b(bytewise.TakeDib(0));
  ASSERT_TRUE(a.Block && b.Block);
  ASSERT_EQ(GlobalSize(a.Block.get()), GlobalSize(b.Block.get()));
  // The comparison starts at the header and covers the whole block, so the filling at the row ends
  // must be equal too.
  EXPECT_EQ(std::memcmp(a.Header, b.Header, GlobalSize(a.Block.get())), 0);
}

TEST(ScanPictureTest, SixteenBitSamplesKeepTheirHighByte) {
  TScanPicture page;
  const uint16_t samples[] = {0x1234, 0xABCD, 0xFF00};
  std::vector<uint8_t> bytes(sizeof samples);
  // Copying the memory puts the samples in the byte order of the machine, which is how they are
  // expected to arrive.
  std::memcpy(bytes.data(), samples, sizeof samples);
  ASSERT_EQ(Send(page, Frame(TScanFrame::Rgb, 1, 1, 16), bytes), TScanStatus::Ok);
  const TDib dib(page.TakeDib(0));
  // 0xFF00 is the third sample, blue, and comes first in the row.
  EXPECT_EQ(dib.Row(0)[0], 0xFF);  // blue
  EXPECT_EQ(dib.Row(0)[1], 0xAB);
  EXPECT_EQ(dib.Row(0)[2], 0x12);  // red
}

TEST(ScanPictureTest, GrayAndLineArtKeepTheirDepthWithTheirTables) {
  TScanPicture gray;
  ASSERT_EQ(Send(gray, Frame(TScanFrame::Gray, 3, 1), {7, 8, 9}), TScanStatus::Ok);
  const TDib g(gray.TakeDib(0));
  EXPECT_EQ(g.Header->biBitCount, 8);
  EXPECT_EQ(DibColourEntries(*g.Header), 256u);
  EXPECT_EQ(g.Row(0)[1], 8);

  TScanPicture lineArt;
  // Ten pixels need two bytes, so the line ends with six unused bits.
  ASSERT_EQ(Send(lineArt, Frame(TScanFrame::Gray, 10, 1, 1), {0x80, 0x40}), TScanStatus::Ok);
  const TDib l(lineArt.TakeDib(0));
  EXPECT_EQ(l.Header->biBitCount, 1);
  const auto* table = reinterpret_cast<const RGBQUAD*>(l.Header + 1);
  EXPECT_EQ(table[0].rgbRed, 255);  // a clear bit is white
  EXPECT_EQ(table[1].rgbRed, 0);
  // The bits are taken over as sent; the colour table, and not an inversion, makes a set bit
  // black.
  EXPECT_EQ(l.Row(0)[0], 0x80);
}

TEST(ScanPictureTest, ThreePassesFillTheirChannelsInAnyOrder) {
  TScanPicture page;
  // Green comes first on purpose: the frame's format decides the channel, not its place in the
  // order. The last argument says whether more passes follow.
  ASSERT_EQ(Send(page, Frame(TScanFrame::Green, 2, 1, 8, 0, false), {20, 21}), TScanStatus::Ok);
  EXPECT_FALSE(page.Complete());
  // One of three passes is done, although the height is already reached.
  EXPECT_NEAR(page.Fraction(), 1.0 / 3.0, 1e-6);
  ASSERT_EQ(Send(page, Frame(TScanFrame::Blue, 2, 1, 8, 0, false), {30, 31}), TScanStatus::Ok);
  ASSERT_EQ(Send(page, Frame(TScanFrame::Red, 2, 1, 8, 0, true), {10, 11}), TScanStatus::Ok);
  ASSERT_TRUE(page.Complete());
  const TDib dib(page.TakeDib(0));
  // The first pixel takes the first byte of each pass, in the order blue, green, red: 30, 20, 10.
  const uint8_t expected[] = {30, 20, 10, 31, 21, 11};
  EXPECT_EQ(std::memcmp(dib.Row(0), expected, 6), 0);
}

TEST(ScanPictureTest, AFirstFrameThatEndsEarlyKeepsItsWholeLines) {
  TScanPicture page;
  ASSERT_EQ(page.BeginFrame(Frame(TScanFrame::Gray, 4, 10)), TScanStatus::Ok);
  // 14 bytes at 4 a line: three lines are kept and the two bytes left over are dropped, so the ten
  // announced lines shrink to three.
  const std::vector<uint8_t> bytes(4 * 3 + 2, 50);  // three lines and a half
  ASSERT_EQ(page.Add(bytes.data(), bytes.size()), TScanStatus::Ok);
  ASSERT_EQ(page.EndFrame(), TScanStatus::Ok);
  const TDib dib(page.TakeDib(0));
  EXPECT_EQ(dib.Header->biHeight, 3);
}

TEST(ScanPictureTest, AHeightKnownOnlyAtTheEndIsTheLinesThatCame) {
  TScanPicture page;
  // A height of -1 means that the scanner does not know it yet; other negative heights are
  // refused.
  ASSERT_EQ(page.BeginFrame(Frame(TScanFrame::Rgb, 3, -1)), TScanStatus::Ok);
  const std::vector<uint8_t> bytes(9 * 500, 1);
  // A piece of 4500 bytes holds 500 lines of 9 bytes, so four of them make 2000 lines and the page
  // has to grow as they come.
  for (int i = 0; i < 4; ++i) ASSERT_EQ(page.Add(bytes.data(), bytes.size()), TScanStatus::Ok);
  // Without a height the progress is an estimate, which must have started but may not claim the
  // end.
  EXPECT_GT(page.Fraction(), 0.0f);
  EXPECT_LT(page.Fraction(), 1.0f);
  ASSERT_EQ(page.EndFrame(), TScanStatus::Ok);
  EXPECT_EQ(TDib(page.TakeDib(0)).Header->biHeight, 2000);
}

// Parameters that are refused before a byte is taken.
struct TRefusedFrame {
  // Also gives the test its name once blanks and signs are dropped, so two entries must differ in
  // their letters or digits.
  const char* What;
  // Written in the table as format, last frame, bytes per line, pixels, lines and depth: {Rgb,
  // true, 5, 2, 1, 8} offers 5 bytes where two colour pixels need 6.
  TScanParameters Frame;
  TScanStatus Status;
};

class ScanPictureRefusal : public ::testing::TestWithParam<TRefusedFrame> {};

TEST_P(ScanPictureRefusal, IsRefusedAtTheStart) {
  // A fresh page, so the refusal depends on the parameters alone and not on an earlier pass.
  TScanPicture page;
  EXPECT_EQ(page.BeginFrame(GetParam().Frame), GetParam().Status) << GetParam().What;
}

// Invalid stands for numbers that contradict themselves, Unsupported for sound ones in a format
// that is not handled, TooLarge for size. The last page would take 180000 x 60000 bytes, about
// 10.8 thousand million, more than 32 bits can count.
INSTANTIATE_TEST_SUITE_P(
    Frames, ScanPictureRefusal,
    ::testing::Values(
        TRefusedFrame{"no pixels", {TScanFrame::Rgb, true, 3, 0, 1, 8}, TScanStatus::Invalid},
        TRefusedFrame{"no lines", {TScanFrame::Rgb, true, 3, 1, 0, 8}, TScanStatus::Invalid},
        TRefusedFrame{"negative lines", {TScanFrame::Rgb, true, 3, 1, -2, 8}, TScanStatus::Invalid},
        TRefusedFrame{
            "line shorter than its pixels", {TScanFrame::Rgb, true, 5, 2, 1, 8}, TScanStatus::Invalid},
        TRefusedFrame{"negative line", {TScanFrame::Gray, true, -1, 2, 1, 8}, TScanStatus::Invalid},
        TRefusedFrame{"colour line art", {TScanFrame::Rgb, true, 3, 8, 1, 1}, TScanStatus::Unsupported},
        TRefusedFrame{"four bits", {TScanFrame::Gray, true, 4, 8, 1, 4}, TScanStatus::Unsupported},
        TRefusedFrame{"line beyond the limit",
                      {TScanFrame::Gray, true, kMaxScanLineBytes + 1, 8, 1, 8},
                      TScanStatus::TooLarge},
        TRefusedFrame{
            "page beyond 4 GiB", {TScanFrame::Rgb, true, 3 * 60000, 60000, 60000, 8}, TScanStatus::TooLarge}),
    [](const ::testing::TestParamInfo<TRefusedFrame>& info) {
      // Test names may not hold blanks, so "page beyond 4 GiB" becomes "pagebeyond4GiB".
      std::string name;
      for (const char* c = info.param.What; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

TEST(ScanPictureTest, AScannerThatSendsMoreThanItSaidIsStopped) {
  TScanPicture page;
  ASSERT_EQ(page.BeginFrame(Frame(TScanFrame::Gray, 2, 2)), TScanStatus::Ok);
  // Two lines of two bytes make 4; the fifth byte has no place on the page.
  const uint8_t bytes[5] = {};
  EXPECT_EQ(page.Add(bytes, 5), TScanStatus::Invalid);
}

TEST(ScanPictureTest, PassesThatDoNotMatchTheFirstAreRefused) {
  TScanPicture wider;
  ASSERT_EQ(Send(wider, Frame(TScanFrame::Red, 2, 1, 8, 0, false), {1, 2}), TScanStatus::Ok);
  // Two pixels were set by the first pass, and a wider one would not fit its rows.
  EXPECT_EQ(wider.BeginFrame(Frame(TScanFrame::Green, 3, 1)), TScanStatus::Invalid);

  TScanPicture mixed;
  ASSERT_EQ(Send(mixed, Frame(TScanFrame::Red, 2, 1, 8, 0, false), {1, 2}), TScanStatus::Ok);
  // A frame with the three colours together cannot complete a page begun with separate passes.
  EXPECT_EQ(mixed.BeginFrame(Frame(TScanFrame::Rgb, 2, 1)), TScanStatus::Invalid);

  // The last pass comes while a channel is still missing.
  TScanPicture missing;
  ASSERT_EQ(Send(missing, Frame(TScanFrame::Red, 2, 1, 8, 0, false), {1, 2}), TScanStatus::Ok);
  // A second red pass brings the right number of bytes, yet green and blue stay empty, so the page
  // is refused and gives no picture.
  EXPECT_EQ(Send(missing, Frame(TScanFrame::Red, 2, 1, 8, 0, true), {1, 2}), TScanStatus::Invalid);
  EXPECT_FALSE(missing.Complete());
  EXPECT_FALSE(missing.TakeDib(0));

  // A later pass shorter than the first.
  TScanPicture shorter;
  ASSERT_EQ(Send(shorter, Frame(TScanFrame::Red, 1, -1, 8, 0, false), {1, 2, 3}), TScanStatus::Ok);
  // The first pass fixed the height at three lines. A short first frame may lower the height, but
  // a short later one would leave a line without its green.
  EXPECT_EQ(Send(shorter, Frame(TScanFrame::Green, 1, -1, 8, 0, false), {1, 2}), TScanStatus::Invalid);
}

TEST(ScanPictureTest, AFrameWithoutAWholeLineGivesNoPage) {
  TScanPicture page;
  ASSERT_EQ(page.BeginFrame(Frame(TScanFrame::Rgb, 4, -1)), TScanStatus::Ok);
  const uint8_t bytes[5] = {};
  // A colour line of 4 pixels has 12 bytes. Five are accepted, since more could follow; only the
  // end of the frame shows that no line was completed.
  ASSERT_EQ(page.Add(bytes, 5), TScanStatus::Ok);
  EXPECT_EQ(page.EndFrame(), TScanStatus::Invalid);
  EXPECT_FALSE(page.TakeDib(0));
}

// Reads PNG through libpng: every colour type and bit depth, interlaced or
// not. Colour comes back as 24 bits, gray as 1, 4 or 8 bits with a gray
// table, palettes as 1, 4 or 8 bits with their table; 16-bit samples are
// scaled to 8 with rounding and transparency is put onto white. Beside the
// picture the reader holds a row or two, interlaced files included.
#include <cstring>
#include <vector>

#include "imaging/ImagingLimits.h"
#include "imaging/Png.h"
#include "imaging/PngBandReader.h"
#include "imaging/PngBands.h"
#include "imaging/PngGlue.h"
#include "imaging/RowKernels.h"

namespace imaging {

namespace {

constexpr png_byte kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Ancillary chunks we have no use for: skipped unread, so that compressed
// text or profiles never expand.
constexpr png_byte kIgnoredChunks[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0sCAL\0sBIT\0"
    "sPLT\0sRGB\0tEXt\0tIME\0zTXt";

// What the header asks for, decided before any pixel is read.
struct TPngPlan {
  png_uint_32 width = 0, height = 0;
  int passes = 1;      // of libpng's interlace handling
  bool adam7 = false;  // interlaced rows with alpha, placed here pass by pass
  uint16_t outBits = 24;
  int samples = 3;     // bytes a pixel in what libpng hands us
  bool alpha = false;  // the rows carry alpha to put onto white
  bool gray = false;
  size_t rowBytes = 0;  // of one row libpng hands us
  int32_t xPelsPerMetre = 0, yPelsPerMetre = 0;
  // Palette or gray table, already on white.
  uint32_t tableSize = 0;
  png_color table[256] = {};
  uint32_t grayLevels = 0;
  // A file of this program's band layout (PngBandReader.h): 8-bit samples,
  // one or three a pixel, not interlaced.
  TPngBandLayout bands;
  int bandPixelBytes = 0;
};

void ReadBytes(png_structp png, png_bytep data, size_t size) {
  auto& state = *static_cast<TPngState*>(png_get_mem_ptr(png));
  if (static_cast<TByteSource*>(state.io)->Read(data, size) != size) {
    state.endOfData = true;
    png_error(png, "end of data");
  }
}

// libpng reads the header and is told what to make of it.
int32_t ReadHeader(png_structp png, png_infop info, TPngState& state, TPngPlan& plan) {
  if (setjmp(png_jmpbuf(png))) return state.ErrorCode();
  png_set_read_fn(png, nullptr, ReadBytes);
  // Our own limits decide the size (with their own code); libpng's are
  // lifted to what the format allows.
  png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  png_set_chunk_cache_max(png, 128);
  png_set_chunk_malloc_max(png, 8 << 20);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kIgnoredChunks, int(sizeof kIgnoredChunks / 5));
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_ALWAYS, reinterpret_cast<png_const_bytep>(kPngBandChunk),
                              1);
  png_read_info(png, info);

  int depth, colourType, interlace;
  png_get_IHDR(png, info, &plan.width, &plan.height, &depth, &colourType, &interlace, nullptr, nullptr);
  if (const int32_t code = PictureSizeCode(plan.width, plan.height); code != ipOk) return code;
  const bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_set_scale_16(png);
  switch (colourType) {
    case PNG_COLOR_TYPE_PALETTE: {
      png_colorp palette = nullptr;
      int count = 0;
      if (!png_get_PLTE(png, info, &palette, &count)) return ipBadFormat;
      png_bytep alphas = nullptr;
      int alphaCount = 0;
      if (trns) png_get_tRNS(png, info, &alphas, &alphaCount, nullptr);
      const int most = 1 << depth;
      if (count > most) count = most;
      for (int i = 0; i < count; ++i) {
        png_color c = palette[i];
        if (i < alphaCount) {
          const uint8_t a = alphas[i];
          c = {OnWhite(c.red, a), OnWhite(c.green, a), OnWhite(c.blue, a)};
        }
        plan.table[i] = c;
      }
      plan.tableSize = uint32_t(count);
      if (depth == 2) png_set_packing(png);
      plan.outBits = depth == 2 ? 8 : uint16_t(depth);
      plan.samples = 1;
      break;
    }
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      plan.gray = true;
      plan.outBits = 8;
      if (colourType == PNG_COLOR_TYPE_GRAY_ALPHA || trns) {
        if (depth < 8) png_set_expand_gray_1_2_4_to_8(png);
        if (trns) png_set_tRNS_to_alpha(png);
        plan.alpha = true;
        plan.samples = 2;
        plan.grayLevels = 256;
      } else if (depth == 1 || depth == 4) {
        plan.outBits = uint16_t(depth);
        plan.samples = 1;
        plan.grayLevels = 1u << depth;
      } else {
        if (depth == 2) png_set_expand_gray_1_2_4_to_8(png);
        plan.samples = 1;
        plan.grayLevels = 256;
      }
      break;
    case PNG_COLOR_TYPE_RGB:
    case PNG_COLOR_TYPE_RGB_ALPHA:
      png_set_bgr(png);
      if (trns) png_set_tRNS_to_alpha(png);
      plan.alpha = colourType == PNG_COLOR_TYPE_RGB_ALPHA || trns;
      plan.samples = plan.alpha ? 4 : 3;
      break;
    default:
      return ipBadFormat;
  }
  // libpng would want the whole picture with its alpha in memory to put the
  // passes together; with alpha they are placed here instead.
  if (interlace != PNG_INTERLACE_NONE) {
    if (plan.alpha)
      plan.adam7 = true;
    else
      plan.passes = png_set_interlace_handling(png);
  }
  png_read_update_info(png, info);
  plan.rowBytes = png_get_rowbytes(png, info);

  png_unknown_chunkp chunks = nullptr;
  const int count = png_get_unknown_chunks(png, info, &chunks);
  const bool plain8 = depth == 8 && interlace == PNG_INTERLACE_NONE && !plan.alpha;
  for (int i = 0; i < count && plain8; ++i)
    if (std::memcmp(chunks[i].name, kPngBandChunk, 4) == 0 &&
        ParsePngBandLayout(chunks[i].data, chunks[i].size, plan.bands))
      plan.bandPixelBytes = colourType == PNG_COLOR_TYPE_RGB ? 3 : 1;

  png_uint_32 x = 0, y = 0;
  int unit = 0;
  if (png_get_pHYs(png, info, &x, &y, &unit) && unit == PNG_RESOLUTION_METER) {
    plan.xPelsPerMetre = x > INT32_MAX ? 0 : int32_t(x);
    plan.yPelsPerMetre = y > INT32_MAX ? 0 : int32_t(y);
  }
  return ipOk;
}

// Where each row goes: straight into the DIB, or, with alpha, into one row
// buffer to be put onto white.
struct TPngRows {
  TDibBuilder* picture;
  uint8_t* buffer;   // nullptr: rows go straight into the DIB
  uint8_t* onWhite;  // a row put onto white, before its pixels are placed
  const TPngPlan* plan;
  TProgressReporter* progress;
};

void PutOnWhite(const TPngRows& rows, const uint8_t* row, uint8_t* out, uint32_t pixels) {
  if (rows.plan->gray)
    GrayAlphaToGray(row, 2, false, out, pixels);
  else
    ColourToBgr(row, 4, 2, 1, 0, 3, false, out, pixels);
}

// Row `line` of Adam7 pass `pass`: its pixels to their places in the picture.
void PlacePassRow(const TPngRows& rows, int pass, uint32_t line, uint32_t columns) {
  PutOnWhite(rows, rows.buffer, rows.onWhite, columns);
  const size_t pixelBytes = rows.plan->gray ? 1 : 3;
  uint8_t* target = rows.picture->Row(PNG_ROW_FROM_PASS_ROW(line, pass));
  const size_t step = size_t(1) << PNG_PASS_COL_SHIFT(pass);
  uint8_t* out = target + size_t(PNG_PASS_START_COL(pass)) * pixelBytes;
  const uint8_t* in = rows.onWhite;
  for (uint32_t c = 0; c < columns; ++c, out += step * pixelBytes, in += pixelBytes)
    for (size_t b = 0; b < pixelBytes; ++b) out[b] = in[b];
}

int32_t ReadRows(png_structp png, TPngState& state, const TPngRows& rows) {
  if (setjmp(png_jmpbuf(png))) return state.ErrorCode();
  const TPngPlan& plan = *rows.plan;
  if (plan.adam7) {
    uint64_t total = 0, done = 0;
    for (int pass = 0; pass < 7; ++pass)
      if (PNG_PASS_COLS(plan.width, pass) > 0) total += PNG_PASS_ROWS(plan.height, pass);
    for (int pass = 0; pass < 7; ++pass) {
      // libpng skips the passes that hold no pixel.
      const uint32_t columns = PNG_PASS_COLS(plan.width, pass), lines = PNG_PASS_ROWS(plan.height, pass);
      if (columns == 0 || lines == 0) continue;
      for (uint32_t line = 0; line < lines; ++line) {
        png_read_row(png, rows.buffer, nullptr);
        PlacePassRow(rows, pass, line, columns);
        if (!rows.progress->Step(++done, total)) return ipCancelled;
      }
    }
    return ipOk;
  }
  const uint64_t total = uint64_t(plan.passes) * plan.height;
  for (int pass = 0; pass < plan.passes; ++pass) {
    for (uint32_t y = 0; y < plan.height; ++y) {
      uint8_t* row = rows.buffer ? rows.buffer : rows.picture->Row(y);
      png_read_row(png, row, nullptr);
      if (rows.buffer) PutOnWhite(rows, row, rows.picture->Row(y), plan.width);
      if (!rows.progress->Step(uint64_t(pass) * plan.height + y + 1, total)) return ipCancelled;
    }
  }
  return ipOk;
}

}  // namespace

bool SniffPng(const uint8_t* head, size_t size) {
  return size >= 1 && std::memcmp(head, kPngSignature, size < 8 ? size : 8) == 0;
}

int32_t ReadPng(TByteSource& source, TProgressReporter& progress, TDibBuilder& picture) {
  TPngState state;
  state.io = &source;
  TPngRead png = CreatePngRead(state);
  if (!png) return ipNoMemory;
  TPngInfo info = CreatePngInfo(png.get());
  if (!info) return ipNoMemory;
  TPngPlan plan;
  if (const int32_t code = ReadHeader(png.get(), info.get(), state, plan); code != ipOk) return code;

  if (const int32_t code = picture.Create(plan.width, plan.height, plan.outBits); code != ipOk) return code;
  picture.SetResolution(plan.xPelsPerMetre, plan.yPelsPerMetre);
  if (plan.gray)
    picture.SetGrayTable(plan.grayLevels);
  else
    for (uint32_t i = 0; i < plan.tableSize; ++i)
      picture.SetTableEntry(i, plan.table[i].red, plan.table[i].green, plan.table[i].blue);
  // libpng never writes more than a row of what it announced; the DIB row
  // must hold it when rows go there directly.
  if (!plan.alpha && plan.rowBytes > picture.Stride()) return ipBadFormat;
  if (plan.alpha && plan.rowBytes < size_t(plan.samples) * plan.width) return ipBadFormat;

  // libpng stops reading at the data of the first IDAT chunk.
  if (plan.bandPixelBytes > 0 && source.Position() >= 8) {
    const int32_t code = ReadPngBands(source, source.Position() - 8, plan.width, plan.height,
                                      plan.bandPixelBytes, plan.bands, progress, picture);
    if (code != kPngNotBanded) return code;
  }

  // With alpha: one row as libpng hands it over and one put onto white;
  // never the whole picture beside the picture.
  std::vector<uint8_t> buffer, onWhite;
  TPngRows rows{&picture, nullptr, nullptr, &plan, &progress};
  if (plan.alpha) {
    buffer.resize(plan.rowBytes);
    onWhite.resize(size_t(plan.width) * 3);
    rows.buffer = buffer.data();
    rows.onWhite = onWhite.data();
  }
  return ReadRows(png.get(), state, rows);
}

}  // namespace imaging

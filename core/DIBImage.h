// One picture in memory as a packed device-independent bitmap: header, colour
// table and bottom-up rows padded to 4 bytes, in one moveable block, so that it
// can be drawn, put on the clipboard and handed to the file library as it is.
#pragma once

#include <cstdint>
#include <string>

#include "core/PictureMetadata.h"
#include "core/Progress.h"
#include "core/TextSource.h"
#include "platform/DibLayout.h"
#include "platform/GlobalMemory.h"
#include "platform/WinTypes.h"

// Save options of the file library, kept in the local settings block.
struct TSaveOptions {
  int JpegQuality = 8;      // 1..9 means 10 % .. 90 %
  int TiffCompression = 0;  // 0 none, 1 PackBits
  bool PngInterlaced = true;
};

// The file library's progress callback: a percentage 0..100 and a value that
// is ignored; answers 0 to go on and -1 to stop.
using TLibraryProgress = int32_t (*)(int32_t percent, int32_t reserved, void* context);

// The format bits that a save passes to the file library for a file name.
uint32_t SaveFormatBits(const std::string& fileName, const TSaveOptions& options);

class TDIBImage {
 public:
  platform::HBITMAP Bitmap = nullptr;  // the DIB section, when the storage is a section
  platform::HGLOBAL Memory = nullptr;  // the block holding header, table and pixels
  BITMAPINFO* Info = nullptr;          // header and colour table
  uint8_t* Bits = nullptr;             // first byte of the first stored (bottom) row
  bool Corrected = false;
  RGBTRIPLE WhiteLimit{255, 255, 255};
  RGBTRIPLE BlackLimit{0, 0, 0};

  TDIBImage() = default;
  ~TDIBImage() { FreeImage(true); }
  TDIBImage(const TDIBImage&) = delete;
  TDIBImage& operator=(const TDIBImage&) = delete;

  // Release true frees the storage; false only forgets it (the caller keeps
  // the memory). The limits and Corrected stay in both cases.
  void FreeImage(bool Release);

  bool CreateFromHeader(const BITMAPINFOHEADER& Header);
  bool CreateLike(const TDIBImage& Source);
  bool CreateSection(const BITMAPINFO* SourceInfo);
  void AttachMemory(BITMAPINFO* HeaderBlock, uint8_t* PixelBlock, platform::HGLOBAL HeaderHandle,
                    platform::HGLOBAL PixelHandle);
  void AttachGlobal(platform::HGLOBAL Handle);

  bool IsEmpty() const { return Info == nullptr; }
  const BITMAPINFOHEADER& Header() const { return Info->bmiHeader; }
  int32_t Width() const { return Info ? Info->bmiHeader.biWidth : 0; }
  int32_t Height() const { return Info ? Info->bmiHeader.biHeight : 0; }
  uint32_t HeaderSize() const;
  uint32_t RowSize() const;
  uint32_t ImageSize() const;
  uint32_t BitCount() const { return Info ? Info->bmiHeader.biBitCount : 0; }

  // Row y of the picture counted from the top (the stored rows are bottom-up).
  uint8_t* PictureRow(int32_t y) { return Bits + size_t(Height() - 1 - y) * RowSize(); }
  const uint8_t* PictureRow(int32_t y) const { return Bits + size_t(Height() - 1 - y) * RowSize(); }
  // Stored row y counted from the bottom.
  uint8_t* StoredRow(int32_t y) { return Bits + size_t(y) * RowSize(); }
  const uint8_t* StoredRow(int32_t y) const { return Bits + size_t(y) * RowSize(); }

  // White and black limits from the histograms of a 24-bit picture; other
  // depths leave the limits as they are.
  void ComputeLimits();

  // Through the file library: 0 success, -1 cancelled, else its result code.
  // A failed load or save leaves the picture as it was. Given `Found`, the
  // load also reads the file's metadata (the pixels stay as stored); given
  // `Metadata`, the save writes it into a JPEG, TIFF or PNG file.
  int LoadFromFile(const std::string& FileName, TLibraryProgress Progress = nullptr, void* Context = nullptr,
                   TFoundMetadata* Found = nullptr);
  int SaveToFile(const std::string& FileName, TLibraryProgress Progress, void* Context,
                 const TSaveOptions& Options, const TPictureMetadata* Metadata = nullptr) const;
  // The message of a file library result code (section "INPUT_OUTPUT");
  // empty for codes without a text.
  static std::string ErrorText(int Code, const TTextSource& Texts);
  // The message for a failed LoadFromFile (Writing false) or SaveToFile of
  // FileName: ErrorText, except that a name that could not be opened says
  // why: no regular file, a link loop, or a file that cannot be created.
  static std::string FileErrorText(int Code, const std::string& FileName, bool Writing,
                                   const TTextSource& Texts);

 private:
  // The two blocks of separate-blocks mode (Memory stays 0 in that mode).
  platform::HGLOBAL headerMemory_ = nullptr;
  platform::HGLOBAL pixelMemory_ = nullptr;
};

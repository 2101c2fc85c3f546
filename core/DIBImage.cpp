/*
 * Manages the storage of one picture, which has three forms: a single block in Memory, a DIB
 * section in Bitmap with its header block in Memory, or two separate blocks with Memory null. No
 * field names the form; FreeImage works it out from which handles are set. The Create and Attach
 * functions that fill the fields free the old storage first, so the object owns one picture at a
 * time. Loading attaches the block that the file library hands back, and saving passes such a
 * block to it.
 */
#include "core/DIBImage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "core/ChannelLimits.h"
#include "core/TextPositions.h"
#include "imaging/FileExtension.h"
#include "imaging/ImportExport.h"
#include "platform/RegularFile.h"

using namespace platform;

// The sizes are worked out from the header on each call, so Info must point to a filled header
// before they are used.
uint32_t TDIBImage::HeaderSize() const { return Info ? uint32_t(DibHeaderSize(Info->bmiHeader)) : 0; }
uint32_t TDIBImage::RowSize() const { return Info ? uint32_t(DibRowSize(Info->bmiHeader)) : 0; }
uint32_t TDIBImage::ImageSize() const { return Info ? uint32_t(DibImageSize(Info->bmiHeader)) : 0; }

// With Release false the blocks also stay locked, because unlocking happens only on the way to
// freeing them.
void TDIBImage::FreeImage(bool Release) {
  if (Release) {
    // Bitmap is tested before Memory because a section sets both: there Memory holds only the
    // header, and the pixels go with the section. Testing Memory first would leave the section
    // behind.
    if (Bitmap) {
      DeleteObject(Bitmap);
      if (Memory) {
        GlobalUnlock(Memory);
        GlobalFree(Memory);
      }
    } else if (Memory) {
      GlobalUnlock(Memory);
      GlobalFree(Memory);
    } else if (Info) {
      // Separate blocks: the header block is in Memory's place only while
      // attached; we keep its handle beside the pixel block's.
      if (headerMemory_) {
        GlobalUnlock(headerMemory_);
        GlobalFree(headerMemory_);
      }
      if (pixelMemory_) {
        GlobalUnlock(pixelMemory_);
        GlobalFree(pixelMemory_);
      }
    }
  }
  // Clearing all six fields makes a second call, such as the one in the destructor, find nothing
  // to free.
  Bitmap = nullptr;
  Memory = nullptr;
  Info = nullptr;
  Bits = nullptr;
  headerMemory_ = nullptr;
  pixelMemory_ = nullptr;
}

// The old picture is freed before the checks, so a failure leaves the object empty. Header must
// therefore not be this object's own header. Top-down pictures, with a negative height, are
// refused. The colour table is not filled here.
bool TDIBImage::CreateFromHeader(const BITMAPINFOHEADER& Header) {
  FreeImage(true);
  // Summed in 64 bits so that a size too large for the 32-bit size functions is noticed. A 24-bit
  // picture of 40000 by 40000 needs 120000 * 40000 = 4800000000 bytes of pixels and is refused.
  const uint64_t total = DibHeaderSize(Header) + DibImageSize(Header);
  if (Header.biWidth <= 0 || Header.biHeight <= 0 || total > UINT32_MAX) return false;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size_t(total));
  if (!block) return false;
  Memory = block;
  Info = static_cast<BITMAPINFO*>(GlobalLock(block));
  std::memcpy(&Info->bmiHeader, &Header, sizeof Header);
  // HeaderSize() reads Info, so the header has to be copied before this line.
  Bits = reinterpret_cast<uint8_t*>(Info) + HeaderSize();
  return true;
}

// The new picture gets the header and colour table of Source, but not its pixels. An empty Source
// is refused before anything is freed.
bool TDIBImage::CreateLike(const TDIBImage& Source) {
  if (Source.IsEmpty()) return false;
  // Copy first: Source may share nothing with us, but be safe if it is us.
  std::vector<uint8_t> header(reinterpret_cast<const uint8_t*>(Source.Info),
                              reinterpret_cast<const uint8_t*>(Source.Info) + Source.HeaderSize());
  BITMAPINFOHEADER h;
  std::memcpy(&h, header.data(), sizeof h);
  if (!CreateFromHeader(h)) return false;
  // CreateFromHeader took over only the fixed header; this second copy brings the colour table as
  // well.
  std::memcpy(Info, header.data(), header.size());
  return true;
}

// SourceInfo must not point into this object, whose blocks are freed first. The fields are set
// only after the section exists, so a failure leaves the object empty.
bool TDIBImage::CreateSection(const BITMAPINFO* SourceInfo) {
  FreeImage(true);
  if (!SourceInfo) return false;
  const uint64_t headerSize = DibHeaderSize(SourceInfo->bmiHeader);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size_t(headerSize));
  if (!block) return false;
  auto* copy = static_cast<BITMAPINFO*>(GlobalLock(block));
  std::memcpy(copy, SourceInfo, size_t(headerSize));
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(copy, &bits);
  if (!section) {
    GlobalUnlock(block);
    GlobalFree(block);
    return false;
  }
  Bitmap = section;
  Memory = block;
  Info = copy;
  Bits = static_cast<uint8_t*>(bits);
  return true;
}

// Takes ownership of both handles. FreeImage will unlock and free them, so they must arrive
// locked; a null handle is passed over there.
void TDIBImage::AttachMemory(BITMAPINFO* HeaderBlock, uint8_t* PixelBlock, HGLOBAL HeaderHandle,
                             HGLOBAL PixelHandle) {
  FreeImage(true);
  Info = HeaderBlock;
  Bits = PixelBlock;
  headerMemory_ = HeaderHandle;
  pixelMemory_ = PixelHandle;
}

// Takes ownership of a packed block and locks it. The handle must not be the one already held,
// which is freed first; a null handle just empties the object.
void TDIBImage::AttachGlobal(HGLOBAL Handle) {
  FreeImage(true);
  if (!Handle) return;
  Memory = Handle;
  Info = static_cast<BITMAPINFO*>(GlobalLock(Handle));
  Bits = reinterpret_cast<uint8_t*>(Info) + HeaderSize();
}

void TDIBImage::ComputeLimits() {
  if (IsEmpty() || BitCount() != 24) return;
  ChannelLimits({Bits, RowSize(), Width(), Height()}, BlackLimit, WhiteLimit);
}

uint32_t SaveFormatBits(const std::string& fileName, const TSaveOptions& options) {
  const std::string ext = imaging::FormatExtension(fileName);
  if (ext == ".tif") return options.TiffCompression == 1 ? ipTiffPackBits : ipTiffUncompressed;
  if (ext == ".png") return options.PngInterlaced ? ipPngInterlaced : 0;
  // A quality outside the range is pulled to its nearer end, so 12 is saved as 9 and 0 as 1.
  if (ext == ".jpg") return uint32_t(std::clamp(options.JpegQuality, 1, 9)) << ipJpegQualityShift;
  return 0;
}

int TDIBImage::LoadFromFile(const std::string& FileName, TLibraryProgress Progress, void* Context,
                            TFoundMetadata* Found) {
  TIpParams params;
  params.BlockSize = ipBlockSize;
  params.Progress = Progress;
  params.ProgressContext = Context;
  params.Flags = ipReadFlags;
  params.FileName = FileName.c_str();
  TIpMetadata metadata;
  // A null Metadata pointer remains when the caller did not ask for metadata.
  if (Found) params.Metadata = &metadata;
  const int32_t code = ipImportInd(&params);
  if (code == ipOk) {
    // A success without a picture would leave this object empty; keep it
    // as it was and call the file damaged instead.
    if (!params.Memory) return ipBadFormat;
    // Only here does the old picture go, so the earlier return and the failing codes leave it in
    // place.
    AttachGlobal(params.Memory);
    if (Found) {
      Found->Metadata = TPictureMetadata(std::move(metadata.Packed));
      Found->Orientation = metadata.Orientation;
      Found->Note = metadata.Note == ipMetadataDamaged    ? TMetadataNote::Damaged
                    : metadata.Note == ipMetadataTooLarge ? TMetadataNote::TooLarge
                                                          : TMetadataNote::None;
    }
    return 0;
  }
  return code == ipCancelled ? -1 : code;
}

int TDIBImage::SaveToFile(const std::string& FileName, TLibraryProgress Progress, void* Context,
                          const TSaveOptions& Options, const TPictureMetadata* Metadata) const {
  // Only the single block holds header and pixels together. A section keeps just its header in
  // Memory, and separate blocks or an empty picture have no Memory at all.
  if (!Memory || Bitmap) return ipBadParameters;
  TIpParams params;
  params.BlockSize = ipBlockSize;
  params.Progress = Progress;
  params.ProgressContext = Context;
  params.Flags = ipWriteFlags + SaveFormatBits(FileName, Options);
  params.FileName = FileName.c_str();
  params.Memory = Memory;
  TIpMetadata metadata;
  if (Metadata && !Metadata->Empty()) {
    metadata.Packed = Metadata->Packed();
    params.Metadata = &metadata;
  }
  const int32_t code = ipExportInd(&params);
  return code == ipCancelled ? -1 : code;
}

std::string TDIBImage::ErrorText(int Code, const TTextSource& Texts) {
  static constexpr std::array<std::pair<int, TInputOutputText>, 11> kTexts{{
      {ipBadFormat, ioUnexpectedFormat},
      {ipUnknownFormat, ioDamagedFile},
      {ipCloseError, ioCloseError},
      {ipOpenError, ioOpenError},
      {ipWriteError, ioWriteError},
      {ipEndOfFile, ioReadError},
      {ipNoMemory, ioNoMemory},
      {ipUnsupported, ioUnsupportedVariant},
      {ipBadParameters, ioInvalidOptions},
      {ipPatentProtected, ioNoLicence},
      {ipTooLarge, ioTooLarge},
  }};
  for (const auto& [code, text] : kTexts)
    if (code == Code) return SectionText(Texts, text);
  return {};
}

// The kind of the file is looked up only after opening failed, to choose a more exact message.
// Other codes go straight to ErrorText.
std::string TDIBImage::FileErrorText(int Code, const std::string& FileName, bool Writing,
                                     const TTextSource& Texts) {
  if (Code != ipOpenError) return ErrorText(Code, Texts);
  switch (platform::FileKindOf(FileName)) {
    case platform::TFileKind::Folder:
    case platform::TFileKind::Other:
      return SectionText(Texts, ioNotRegularFile);
    case platform::TFileKind::Loop:
      return SectionText(Texts, ioLinkLoop);
    default:
      return Writing ? SectionText(Texts, ioCannotCreate) : ErrorText(Code, Texts);
  }
}

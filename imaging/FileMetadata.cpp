/*
 * Carries metadata between picture files and the packed block, choosing the route by the codec's
 * extension. On reading, JPEG and PNG blocks are found and then checked, while a TIFF is scanned
 * first and then read as a whole; both routes end in one size check, PackMetadata and a note. On
 * writing, JPEG and PNG blocks are slipped into the stream while the codec writes, while a TIFF is
 * finished in memory before the real sink sees it.
 */
#include "imaging/FileMetadata.h"

#include <new>

#include "imaging/InsertingSink.h"
#include "imaging/JpegMetadata.h"
#include "imaging/MetadataCheck.h"
#include "imaging/PngMetadata.h"
#include "imaging/TiffMetadataScan.h"

namespace imaging {

namespace {

// A TIFF file's metadata lies anywhere in it: the whole file is read for it,
// once a look at its directories has found metadata within the limit, and
// when the file is no larger than one allocation of a library may be.
TCheckedMetadata TiffMetadata(TByteSource& source, bool& tooLarge) {
  const TTiffMetadataScan scan = ScanTiffMetadata(source);
  if (!scan.Found) return {};
  // The bytes are already in memory, so no copy is made and the limits on the file's size below do
  // not apply.
  if (auto* memory = dynamic_cast<TMemorySource*>(&source); memory && scan.Bytes <= Limits().MaxMetadata)
    return ReadTiffMetadata(memory->Data(), size_t(memory->Size()));
  if (scan.Bytes > Limits().MaxMetadata || source.Size() > Limits().MaxLibraryAlloc ||
      source.Size() > UINT32_MAX) {
    // Reached only when the scan found metadata, so a huge file without it gets no such note.
    tooLarge = true;
    return {};
  }
  std::vector<uint8_t> file(size_t(source.Size()));
  // The position may be anywhere after the earlier reads, hence the seek. A failed read yields an
  // empty result.
  if (!source.Seek(0) || !source.ReadExact(file.data(), file.size())) return {};
  return ReadTiffMetadata(file.data(), file.size());
}

}  // namespace

void ReadFileMetadata(TByteSource& source, const TCodec& codec, TIpMetadata& metadata) {
  metadata = {};
  try {
    TMetadataBlocks found;
    TCheckedMetadata checked;
    if (codec.Extension == ".jpg" || codec.Extension == ".png") {
      (codec.Extension == ".jpg" ? FindJpegMetadata : FindPngMetadata)(source, found);
      if (!found.TooLarge) checked = CheckMetadataBlocks(found);
    } else if (codec.Extension == ".tif") {
      checked = TiffMetadata(source, found.TooLarge);
    } else {
      return;
    }
    // The size is tested again after the check, on the parts that would really be packed.
    if (found.TooLarge || checked.Parts.Size() > Limits().MaxMetadata) {
      metadata.Note = ipMetadataTooLarge;
      return;
    }
    metadata.Packed = PackMetadata(checked.Parts);
    metadata.Orientation = checked.Orientation;
    metadata.Note = checked.Damaged ? ipMetadataDamaged : ipMetadataKept;
  } catch (const std::bad_alloc&) {
    // Memory may run out after some fields were set, so all are reset before the note is written.
    metadata = {};
    metadata.Note = ipMetadataTooLarge;
  }
}

int32_t WriteFileWithMetadata(const TCodec& codec, const TDibView& picture, const TWriteOptions& options,
                              const std::vector<uint8_t>& packed, TByteSink& sink,
                              TProgressReporter& progress) {
  TMetadataParts parts;
  const bool jpeg = codec.Extension == ".jpg", png = codec.Extension == ".png",
             tiff = codec.Extension == ".tif";
  // Formats without metadata, a packed block that cannot be unpacked and an empty one all take the
  // plain route.
  if ((!jpeg && !png && !tiff) || !UnpackMetadata(packed.data(), packed.size(), parts) || parts.Empty())
    return codec.Write(picture, options, sink, progress);
  if (tiff) {
    TMemorySink file;
    int32_t code = codec.Write(picture, options, file, progress);
    // The memory sink keeps a result code of its own, which is asked even when the codec reports
    // ipOk.
    if (code == ipOk) code = file.Code();
    if (code != ipOk) return code;
    if (!EmbedTiffMetadata(parts, picture, file.Bytes())) {
      // The failed attempt may have changed the bytes: the file once more, plain.
      TMemorySink plain;
      code = codec.Write(picture, options, plain, progress);
      if (code == ipOk) code = plain.Code();
      if (code != ipOk) return code;
      // After the swap the single write below serves both the embedded and the plain file.
      file.Bytes().swap(plain.Bytes());
    }
    if (sink.Write(file.Bytes().data(), file.Bytes().size())) return ipOk;
    // A refused write must not look like success: if the sink itself still says ipOk, ipWriteError
    // is returned.
    return sink.Code() != ipOk ? sink.Code() : ipWriteError;
  }
  const TMetadataBlocks blocks = MetadataBlocksFor(parts, picture);
  TInsertingSink inserting(sink, jpeg ? TInsertPlace::AfterJpegStart : TInsertPlace::AfterPngHeader,
                           jpeg ? JpegMetadataSegments(blocks) : PngMetadataChunks(blocks));
  const int32_t code = codec.Write(picture, options, inserting, progress);
  // Finish is called even after a failed write, but the codec's error takes precedence over its
  // result.
  const int32_t finished = inserting.Finish();
  return code != ipOk ? code : finished;
}

}  // namespace imaging

/*
 * Walks the directories of a classic TIFF with plain seeks and reads, without libtiff, to sum up
 * the metadata beyond the pixel tags. Run checks the header and puts the first directory on a
 * pending list; Directory reads one entry table, adds to the shared scan_ and puts there the
 * directories its pointer entries lead to. A read that fails ends that directory quietly, so the
 * result holds whatever was gathered until then.
 */
#include "imaging/TiffMetadataScan.h"

#include <vector>

#include "imaging/TiffTags.h"

namespace imaging {

namespace {

constexpr uint16_t kMaxEntries = 4096;
constexpr int kMaxDirectories = 4;  // the first, EXIF, GPS and interoperability

// Bytes one value of a TIFF field type takes; type 0 and types past the table give 0, so such an
// entry adds nothing to the byte sum.
uint32_t TypeSize(uint16_t type) {
  static constexpr uint8_t kSizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
  return type < sizeof kSizes ? kSizes[type] : 0;
}

class TScanner {
 public:
  explicit TScanner(TByteSource& source) : source_(source) {}

  TTiffMetadataScan Run() {
    uint8_t header[8];
    if (!source_.Seek(0) || !source_.ReadExact(header, 8)) return {};
    little_ = header[0] == 'I';
    if ((header[0] != 'I' || header[1] != 'I') && (header[0] != 'M' || header[1] != 'M')) return {};
    if (Get16(header + 2) != 42) return {};  // BigTIFF and others: no metadata read
    std::vector<std::pair<uint32_t, bool>> pending{{Get32(header + 4), true}};
    // The limit also ends the walk when offsets lead back to a directory already read.
    for (int walked = 0; !pending.empty() && walked < kMaxDirectories; ++walked) {
      const auto [offset, first] = pending.back();
      pending.pop_back();
      Directory(offset, first, pending);
    }
    return scan_;
  }

 private:
  uint16_t Get16(const uint8_t* p) const {
    return little_ ? uint16_t(p[0] | p[1] << 8) : uint16_t(p[0] << 8 | p[1]);
  }
  uint32_t Get32(const uint8_t* p) const {
    return little_ ? uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24
                   : uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
  }

  void Directory(uint32_t offset, bool first, std::vector<std::pair<uint32_t, bool>>& pending) {
    uint8_t count[2];
    if (!source_.Seek(offset) || !source_.ReadExact(count, 2)) return;
    const uint16_t entries = Get16(count);
    if (entries > kMaxEntries) return;
    std::vector<uint8_t> table(size_t(entries) * 12);
    if (!source_.ReadExact(table.data(), table.size())) return;
    for (uint16_t i = 0; i < entries; ++i) {
      const uint8_t* entry = table.data() + i * 12;
      const uint16_t tag = Get16(entry);
      if (first && IsTiffPixelTag(tag)) continue;
      // Orientation 1 (rows from the top, columns from the left) is what
      // every writer of plain pixels puts there: nothing to keep, so such a
      // file is read and saved without its metadata pass.
      if (first && tag == kTiffOrientationTag && Get16(entry + 2) == 3 && Get32(entry + 4) == 1 &&
          Get16(entry + 8) == 1)
        continue;
      scan_.Found = true;
      const uint64_t bytes = uint64_t(Get32(entry + 4)) * TypeSize(Get16(entry + 2));
      // Values of up to four bytes sit in the entry itself: two SHORTs (2 * 2 = 4) add nothing,
      // three RATIONALs (3 * 8 = 24) add 24.
      if (bytes > 4) scan_.Bytes += bytes;
      if ((first && (tag == kTiffExifTag || tag == kTiffGpsTag)) || (!first && tag == kTiffInteropTag))
        pending.emplace_back(Get32(entry + 8), false);
    }
  }

  TByteSource& source_;
  bool little_ = true;
  TTiffMetadataScan scan_;
};

}  // namespace

TTiffMetadataScan ScanTiffMetadata(TByteSource& source) { return TScanner(source).Run(); }

}  // namespace imaging

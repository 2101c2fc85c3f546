// What metadata costs: opening and saving the 24-megapixel picture as a
// JPEG file the way the program does (turned upright, metadata read, saved
// with it), once for a plain file and once for the same file as a camera
// writes it: EXIF with a comment of 32 KB and a thumbnail, GPS, XMP, IPTC
// and a colour profile. The second may cost at most 5 % more; as the two
// differ by less than the noise of a busy machine, the work metadata adds
// is also measured alone.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <exiv2/exiv2.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchSupport.h"
#include "core/PictureFile.h"
#include "imaging/FileMetadata.h"
#include "imaging/JpegMetadata.h"
#include "imaging/MetadataCheck.h"
#include "tests/support/IccProfiles.h"
#include "tests/support/PhotoMetadata.h"
#include "tests/support/Pictures.h"

namespace {

namespace fs = std::filesystem;

std::string Folder() {
  static const std::string folder = [] {
    std::string pattern = (fs::temp_directory_path() / "tintora-metadata-bench-XXXXXX").string();
    return std::string(::mkdtemp(pattern.data()));
  }();
  return folder;
}

std::vector<uint8_t> ReadAll(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The camera's EXIF: the small block, a long comment and a thumbnail.
std::vector<uint8_t> CameraExif() {
  Exiv2::ExifData exif;
  const std::vector<uint8_t> block = ExifBlock(1, kBenchWidth, kBenchHeight);
  Exiv2::ExifParser::decode(exif, block.data(), uint32_t(block.size()));
  exif["Exif.Image.Model"] = "EOS 5D Mark IV";
  exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
  exif["Exif.GPSInfo.GPSLatitude"] = "48/1 51/1 30/1";
  const std::vector<uint8_t> note(32 * 1024, 0x5A);
  const Exiv2::DataValue comment(note.data(), long(note.size()));
  exif.add(Exiv2::ExifKey("Exif.Photo.UserComment"), &comment);
  std::vector<uint8_t> thumbnail;
  if (MakePhotoLikePicture(160, 107)->SaveToFile(Folder() + "/thumb.jpg", nullptr, nullptr, {}) == 0)
    thumbnail = ReadAll(Folder() + "/thumb.jpg");
  Exiv2::ExifThumb(exif).setJpegThumbnail(thumbnail.data(), long(thumbnail.size()));
  Exiv2::Blob blob;
  Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
  return blob;
}

// The plain JPEG of the picture and the same with a camera's metadata.
const std::string& Sample(bool withMetadata) {
  static const std::string plain = [] {
    const std::string name = Folder() + "/plain.jpg";
    BenchPicture().SaveToFile(name, nullptr, nullptr, {});
    return name;
  }();
  static const std::string camera = [] {
    const std::string name = Folder() + "/camera.jpg";
    const std::string packet =
        kXmpPacket.substr(0, kXmpPacket.size() - 19) + std::string(4096, ' ') + "<?xpacket end='w'?>";
    const std::vector<uint8_t> file = JpegWithSegments(
        ReadAll(plain), {ExifSegment(CameraExif()), XmpSegment(packet),
                         IccSegment(MakeIccProfile("Adobe RGB (1998)")), PhotoshopSegment(PhotoshopIptc())});
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), long(file.size()));
    return name;
  }();
  return withMetadata ? camera : plain;
}

void BM_JpegOpenAndSave(benchmark::State& state) {
  const bool withMetadata = state.range(0) != 0;
  const std::string& in = Sample(withMetadata);
  const std::string out = Folder() + (withMetadata ? "/saved-camera.jpg" : "/saved-plain.jpg");
  for (auto _ : state) {
    TOpenedPicture opened;
    if (OpenPictureFile(in, nullptr, nullptr, opened) != 0) state.SkipWithError("open failed");
    if (withMetadata && opened.Metadata.Empty()) state.SkipWithError("no metadata read");
    if (opened.Image->SaveToFile(out, nullptr, nullptr, {}, &opened.Metadata) != 0)
      state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(state.iterations() * BenchPictureBytes());
  state.SetLabel(withMetadata ? "with metadata" : "without metadata");
}

// The work metadata adds alone: the segments read and checked, the blocks
// made for the saved file (the thumbnail included) and put into it.
void BM_MetadataReadAndWrite(benchmark::State& state) {
  const std::vector<uint8_t> file = ReadAll(Sample(true));
  const TDIBImage& picture = BenchPicture();
  imaging::TDibView view;
  view.Open(picture.Memory);
  for (auto _ : state) {
    imaging::TMemorySource source(file.data(), file.size());
    TIpMetadata found;
    imaging::ReadFileMetadata(source, *imaging::CodecForExtension(".jpg"), found);
    imaging::TMetadataParts parts;
    imaging::UnpackMetadata(found.Packed.data(), found.Packed.size(), parts);
    const std::vector<uint8_t> segments =
        imaging::JpegMetadataSegments(imaging::MetadataBlocksFor(parts, view));
    if (segments.empty()) state.SkipWithError("nothing written");
    benchmark::DoNotOptimize(segments.data());
  }
}

}  // namespace

BENCHMARK(BM_MetadataReadAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JpegOpenAndSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

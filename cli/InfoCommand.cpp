// tintora-cli info IN
// Reads a picture through the file library, turned upright as the program
// opens it, and prints one "name: value" line each for its width, height,
// bits per pixel, resolution in dots per inch, the EXIF orientation that was
// undone, the metadata kept and the colour profile, and for 24-bit pictures
// the white and black limits (red, green, blue) that a correction starts from.
#include <cmath>
#include <cstdio>
#include <string>

#include "cli/CliMessages.h"
#include "cli/CliPictures.h"
#include "cli/CliTexts.h"
#include "cli/CommandRegistry.h"
#include "core/PictureFile.h"
#include "imaging/MetadataSummary.h"

namespace {

int Dpi(int32_t pelsPerMetre) { return int(std::nearbyint(pelsPerMetre * 0.0254)); }

const char* OrientationText(int orientation) {
  static constexpr const char* kTexts[9] = {
      "as stored",
      "as stored",
      "applied: mirrored left to right",
      "applied: turned by 180 degrees",
      "applied: mirrored top to bottom",
      "applied: mirrored along the falling diagonal",
      "applied: turned by 90 degrees clockwise",
      "applied: mirrored along the rising diagonal",
      "applied: turned by 90 degrees counter-clockwise",
  };
  return orientation >= 1 && orientation <= 8 ? kTexts[orientation] : kTexts[0];
}

void PrintMetadata(const TOpenedPicture& opened) {
  const std::vector<uint8_t>& packed = opened.Metadata.Packed();
  const imaging::TMetadataSummary summary = imaging::SummarizeMetadata(packed.data(), packed.size());
  std::string parts;
  for (const auto& [present, name] : {std::pair{summary.Exif, "EXIF"}, std::pair{summary.Iptc, "IPTC"},
                                      std::pair{summary.Xmp, "XMP"}, std::pair{summary.Profile, "ICC"}})
    if (present) parts += std::string(parts.empty() ? "" : " ") + name;
  std::printf("orientation: %d (%s)\nmetadata: %s\ncolour profile: %s\n", opened.Orientation,
              OrientationText(opened.Orientation), parts.empty() ? "none" : parts.c_str(),
              !summary.Profile              ? "none"
              : summary.ProfileName.empty() ? "(without a name)"
                                            : summary.ProfileName.c_str());
}

int RunInfo(const TCommandArgs& args) {
  if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-')) {
    return CommandUsageError("info", "one picture IN is needed");
  }
  TOpenedPicture opened;
  if (const int code = OpenPictureFile(args[0], nullptr, nullptr, opened); code != 0)
    return PrintFileFailure(args[0], CliFileErrorText(code, args[0], false), code);
  if (opened.Note != TMetadataNote::None)
    PrintText(opened.Note == TMetadataNote::Damaged ? mdDamaged : mdTooLarge, args[0]);
  TDIBImage& picture = *opened.Image;
  const BITMAPINFOHEADER& h = picture.Header();
  std::printf("width: %d\nheight: %d\nbits: %u\nresolution: %d x %d dpi\n", picture.Width(), picture.Height(),
              picture.BitCount(), Dpi(h.biXPelsPerMeter), Dpi(h.biYPelsPerMeter));
  PrintMetadata(opened);
  if (picture.BitCount() == 24) {
    picture.ComputeLimits();
    const RGBTRIPLE w = picture.WhiteLimit, b = picture.BlackLimit;
    std::printf("white limit: %u %u %u\nblack limit: %u %u %u\n", w.rgbtRed, w.rgbtGreen, w.rgbtBlue,
                b.rgbtRed, b.rgbtGreen, b.rgbtBlue);
  }
  return kExitOk;
}

}  // namespace

TINTORA_CLI_COMMAND("info", RunInfo);

// tintora-cli info IN
// Reads a picture through the file library and prints one "name: value"
// line each for its width, height, bits per pixel and resolution in dots
// per inch, and for 24-bit pictures the white and black limits (red, green,
// blue) that a correction starts from.
#include <cmath>
#include <cstdio>
#include <string>

#include "cli/CliMessages.h"
#include "cli/CliPictures.h"
#include "cli/CliTexts.h"
#include "cli/CommandRegistry.h"
#include "core/DIBImage.h"

namespace {

int Dpi(int32_t pelsPerMetre) { return int(std::nearbyint(pelsPerMetre * 0.0254)); }

int RunInfo(const TCommandArgs& args) {
  if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-')) {
    return CommandUsageError("info", "one picture IN is needed");
  }
  TDIBImage picture;
  if (const int code = picture.LoadFromFile(args[0]); code != 0)
    return PrintFileFailure(args[0], CliFileErrorText(code, args[0], false), code);
  const BITMAPINFOHEADER& h = picture.Header();
  std::printf("width: %d\nheight: %d\nbits: %u\nresolution: %d x %d dpi\n", picture.Width(), picture.Height(),
              picture.BitCount(), Dpi(h.biXPelsPerMeter), Dpi(h.biYPelsPerMeter));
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

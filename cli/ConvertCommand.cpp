// tintora-cli convert IN OUT [--quality 1..9] [--packbits] [--interlaced|--noninterlaced]
// Reads a picture through the file library and writes it in the format of
// OUT's extension, with the same save options as the program (JPEG quality
// 8, PNG interlaced, TIFF uncompressed unless told otherwise). What the
// library returns is written as it is: palette and gray pictures stay so
// in every format that holds them (JPEG expands a palette to colour). The
// picture is turned upright by its EXIF orientation, and its metadata go
// along into a JPEG, TIFF or PNG file.
#include <cstdio>
#include <string>

#include "cli/CliMessages.h"
#include "cli/CliPictures.h"
#include "cli/CliTexts.h"
#include "cli/CommandRegistry.h"
#include "core/DIBImage.h"
#include "core/PictureFile.h"
#include "imaging/FileExtension.h"
#include "imaging/ImportExport.h"

namespace {

int Usage(const std::string& why) { return CommandUsageError("convert", why); }

int RunConvert(const TCommandArgs& args) {
  std::vector<std::string> files;
  TSaveOptions options;
  bool interlaceGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--quality") {
      if (i + 1 == args.size()) return Usage("--quality needs a value");
      const std::string& v = args[++i];
      if (v.size() != 1 || v[0] < '1' || v[0] > '9') return Usage("--quality takes 1 to 9 (10 % to 90 %)");
      options.JpegQuality = v[0] - '0';
    } else if (a == "--packbits") {
      options.TiffCompression = 1;
    } else if (a == "--interlaced" || a == "--noninterlaced") {
      if (interlaceGiven) return Usage("--interlaced and --noninterlaced exclude each other");
      interlaceGiven = true;
      options.PngInterlaced = a == "--interlaced";
    } else if (a.size() > 1 && a[0] == '-') {
      return Usage("unknown option " + a);
    } else {
      files.push_back(a);
    }
  }
  if (files.size() != 2) return Usage("IN and OUT are needed");
  const TTextSource& texts = CliTexts();
  for (const std::string& name : files)
    if (!imaging::HasImageExtension(name))
      return PrintFileFailure(name, SectionText(texts, ioUnsupportedExtension), ipUnknownFormat);

  TOpenedPicture picture;
  if (const int code = OpenPictureFile(files[0], nullptr, nullptr, picture); code != 0)
    return PrintFileFailure(files[0], CliFileErrorText(code, files[0], false), code);
  if (picture.Note != TMetadataNote::None)
    PrintText(picture.Note == TMetadataNote::Damaged ? mdDamaged : mdTooLarge, files[0]);
  if (const int code = picture.Image->SaveToFile(files[1], nullptr, nullptr, options, &picture.Metadata);
      code != 0)
    return PrintFileFailure(files[1], CliFileErrorText(code, files[1], true), code);
  return kExitOk;
}

}  // namespace

TINTORA_CLI_COMMAND("convert", RunConvert);

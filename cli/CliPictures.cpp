#include "cli/CliPictures.h"

#include <filesystem>

#include "cli/CliMessages.h"
#include "cli/CliTexts.h"
#include "imaging/FileExtension.h"

namespace {

void LibraryError(const std::string& fileName, int code) {
  const std::string text = TDIBImage::ErrorText(code, CliTexts());
  PrintMessage(fileName + ": " + (text.empty() ? "the file library answered " + std::to_string(code) : text));
}

}  // namespace

std::unique_ptr<TDIBImage> ReadPicture(const std::string& fileName) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(fileName, error)) {
    PrintText(ctFileNotFound, fileName);
    return nullptr;
  }
  if (!imaging::HasImageExtension(fileName)) {
    PrintText(ioUnsupportedExtension);
    return nullptr;
  }
  auto picture = std::make_unique<TDIBImage>();
  if (const int code = picture->LoadFromFile(fileName); code != 0) {
    LibraryError(fileName, code);
    return nullptr;
  }
  if (picture->BitCount() != 24) {
    PrintText(ctNot24Bit);
    return nullptr;
  }
  picture->ComputeLimits();
  return picture;
}

bool WritePicture(const TDIBImage& picture, const std::string& fileName, const TSaveOptions& options) {
  if (!imaging::HasImageExtension(fileName)) {
    PrintText(ioUnsupportedExtension);
    return false;
  }
  if (const int code = picture.SaveToFile(fileName, nullptr, nullptr, options); code != 0) {
    LibraryError(fileName, code);
    return false;
  }
  return true;
}

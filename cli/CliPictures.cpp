/*
 * Opens and saves pictures for the commands and prints a message on each failure, so a caller only
 * has to pass on the false or null result. Both readers go through one helper, which checks in
 * turn that the file exists, that its extension is known, that the library opens it and that it
 * has 24 bits, and computes the limits last. Result codes of the library become text in one place,
 * for reading and writing alike.
 */
#include "cli/CliPictures.h"

#include <filesystem>

#include "cli/CliMessages.h"
#include "cli/CliTexts.h"
#include "core/PictureFile.h"
#include "imaging/FileExtension.h"
#include "imaging/ImportExport.h"
#include "platform/RegularFile.h"

namespace {

void LibraryError(const std::string& fileName, int code, bool writing) {
  const std::string text = CliFileErrorText(code, fileName, writing);
  // The text may be empty, as when no language file could be read; the bare number then still
  // tells one failure from another.
  PrintMessage(fileName + ": " + (text.empty() ? "the file library answered " + std::to_string(code) : text));
}

}  // namespace

std::string CliFileErrorText(int code, const std::string& fileName, bool writing) {
  std::string text = TDIBImage::FileErrorText(code, fileName, writing, CliTexts());
  // The program's Options hold the limit there; here it is an option.
  if (code == ipTooLarge) text += " (--max-pixels)";
  return text;
}

namespace {

bool ReadOpened(const std::string& fileName, TOpenedPicture& opened) {
  if (platform::FileKindOf(fileName) == platform::TFileKind::Missing) {
    PrintText(ctFileNotFound, fileName);
    return false;
  }
  if (!imaging::HasImageExtension(fileName)) {
    PrintText(ioUnsupportedExtension);
    return false;
  }
  if (const int code = OpenPictureFile(fileName, nullptr, nullptr, opened); code != 0) {
    LibraryError(fileName, code, false);
    return false;
  }
  if (opened.Image->BitCount() != 24) {
    PrintText(ctNot24Bit);
    return false;
  }
  // Dropped metadata are only worth a note: the picture itself was read, so the function goes on
  // and answers true.
  if (opened.Note != TMetadataNote::None)
    PrintText(opened.Note == TMetadataNote::Damaged ? mdDamaged : mdTooLarge, fileName);
  opened.Image->ComputeLimits();
  return true;
}

}  // namespace

bool ReadDocument(const std::string& fileName, TDocument& document) {
  TOpenedPicture opened;
  if (!ReadOpened(fileName, opened)) return false;
  // The document is changed only after every check has passed, so a false answer leaves it as it
  // was.
  document.Image = std::move(opened.Image);
  document.Metadata = std::move(opened.Metadata);
  document.FileName = fileName;
  return true;
}

std::unique_ptr<TDIBImage> ReadPicture(const std::string& fileName) {
  TOpenedPicture opened;
  return ReadOpened(fileName, opened) ? std::move(opened.Image) : nullptr;
}

bool WritePicture(const TDIBImage& picture, const std::string& fileName, const TSaveOptions& options,
                  const TPictureMetadata* metadata) {
  if (!imaging::HasImageExtension(fileName)) {
    PrintText(ioUnsupportedExtension);
    return false;
  }
  if (const int code = picture.SaveToFile(fileName, nullptr, nullptr, options, metadata); code != 0) {
    LibraryError(fileName, code, true);
    return false;
  }
  return true;
}

bool SameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code error;
  // Compares the files themselves, so two links to one file match. With a missing file it does not
  // answer true, and the resolved paths below decide.
  if (fs::equivalent(a, b, error)) return true;
  std::error_code errorA, errorB;
  const fs::path canonicalA = fs::weakly_canonical(a, errorA), canonicalB = fs::weakly_canonical(b, errorB);
  // A path that cannot be resolved counts as a different file.
  return !errorA && !errorB && canonicalA == canonicalB;
}

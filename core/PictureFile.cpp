#include "core/PictureFile.h"

#include "core/Orientation.h"
#include "core/PixelRoutines.h"
#include "core/TrueColor.h"
#include "imaging/ImportExport.h"

int OpenPictureFile(const std::string& fileName, TLibraryProgress progress, void* context,
                    TOpenedPicture& opened) {
  opened = {};
  auto image = std::make_unique<TDIBImage>();
  TFoundMetadata found;
  if (const int code = image->LoadFromFile(fileName, progress, context, &found); code != 0) return code;
  // Gray and palette files open as 24-bit pictures; a depth that cannot be
  // expanded stays for the caller to refuse.
  if (ExpandToTrueColor(*image) == TExpandResult::NoMemory) return ipNoMemory;
  if (ApplyOrientation(image, found.Orientation) != prOk) return ipNoMemory;
  opened.Image = std::move(image);
  opened.Metadata = std::move(found.Metadata);
  opened.Orientation = found.Orientation;
  opened.Note = found.Note;
  return 0;
}

// A picture opened from a file as the program shows it: gray and palette
// pictures expanded to 24 bits, turned upright by its EXIF orientation, with
// the metadata of the file. The Open command,
// the command-line tool and the tests open pictures this way.
#pragma once

#include <memory>
#include <string>

#include "core/DIBImage.h"
#include "core/PictureMetadata.h"

struct TOpenedPicture {
  std::unique_ptr<TDIBImage> Image;
  TPictureMetadata Metadata;
  int Orientation = 1;  // the EXIF orientation that was undone (1: the picture is as stored)
  TMetadataNote Note = TMetadataNote::None;
};

// 0 on success, -1 when cancelled, else the file library's code (as
// LoadFromFile); its code 8, not enough memory, also when there is no room
// to turn the picture.
int OpenPictureFile(const std::string& fileName, TLibraryProgress progress, void* context,
                    TOpenedPicture& opened);

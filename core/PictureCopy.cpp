/*
 * Clones a picture with one block copy of its pixels, and counts the bytes of one in 64 bits.
 */
#include "core/PictureCopy.h"

#include <cstring>

std::unique_ptr<TDIBImage> CopyPicture(const TDIBImage& picture) {
  auto copy = std::make_unique<TDIBImage>();
  // Null also stands for an empty source, not just for lack of memory.
  if (picture.IsEmpty() || !copy->CreateLike(picture)) return nullptr;
  std::memcpy(copy->Bits, picture.Bits, picture.ImageSize());
  copy->WhiteLimit = picture.WhiteLimit;
  copy->BlackLimit = picture.BlackLimit;
  copy->Corrected = picture.Corrected;
  return copy;
}

uint64_t PictureBytes(const TDIBImage& picture) {
  return uint64_t(picture.HeaderSize()) + picture.ImageSize();
}

// Pictures on the clipboard. A picture travels as "image/bmp" (the bytes of
// a BMP file, that is the device-independent bitmap behind a file header)
// and, for other programs, also as a standard image. Errors are shown in an
// error box with ClipboardErrorText.
#pragma once

#include <QString>
#include <memory>

#include "core/DIBImage.h"
#include "core/TextPositions.h"

class QMimeData;

enum TClipboardError : int {
  ceNone = 0,
  ceBusy = ctClipboardBusy,  // the errors of "Common" are the positions of their messages
  ceNoMemory = ctOutOfMemory,
  ceNot24Bit = ctNot24Bit,  // the picture is not a 24-bit one, or its pixels are cut short
  ceTooLarge = -1,          // more pixels than a picture may have ("INPUT_OUTPUT")
  ceDamaged = -2,           // nothing that can be read as a picture ("INPUT_OUTPUT")
};

// The message of an error, for the error box.
QString ClipboardErrorText(const TTextSource& texts, TClipboardError error);

// Replaces the clipboard's contents by the picture (hourglass cursor while it works).
TClipboardError CopyToClipboard(const TDIBImage& picture);
// What CopyToClipboard puts there; null with the error when it cannot be made.
std::unique_ptr<QMimeData> PictureMimeData(const TDIBImage& picture, TClipboardError& error);

struct TClipboardPicture {
  std::unique_ptr<TDIBImage> Image;  // with its limits computed; null on error or when there is none
  TClipboardError Error = ceNone;
};

// The clipboard's picture for "Paste as new image". A bitmap must have 24
// bits per pixel and all the pixels its header claims; a program that offers
// only a standard image has it converted (transparent pixels over white).
// No picture: no image, no error; data that is no picture: ceDamaged.
TClipboardPicture ReadDibFromClipboard();
TClipboardPicture PictureFromMimeData(const QMimeData& data);

// For enabling Paste.
bool ClipboardHasPicture();
bool MimeDataHasPicture(const QMimeData* data);

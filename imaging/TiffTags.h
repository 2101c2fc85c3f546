// Tags of a TIFF file's first directory that describe its stored pixels
// (a file being written sets them afresh) or that hold what the library
// keeps as parts of their own: the XMP packet, the IPTC datasets, the
// Photoshop resources and the ICC profile.
#pragma once

#include <cstdint>

namespace imaging {

constexpr uint16_t kTiffXmpTag = 0x02BC, kTiffIptcTag = 0x83BB, kTiffPhotoshopTag = 0x8649,
                   kTiffIccTag = 0x8773, kTiffExifTag = 0x8769, kTiffGpsTag = 0x8825,
                   kTiffOrientationTag = 0x0112, kTiffInteropTag = 0xA005;

inline bool IsTiffPixelTag(uint16_t tag) {
  switch (tag) {
    case 0x00FE:
    case 0x00FF:
    case 0x0100:
    case 0x0101:
    case 0x0102:
    case 0x0103:
    case 0x0106:
    case 0x0107:
    case 0x0108:
    case 0x0109:
    case 0x010A:
    case 0x0111:
    case 0x0115:
    case 0x0116:
    case 0x0117:
    case 0x0118:
    case 0x0119:
    case 0x011C:
    case 0x0122:
    case 0x0123:
    case 0x0124:
    case 0x0125:
    case 0x0129:
    case 0x013D:
    case 0x0140:
    case 0x0142:
    case 0x0143:
    case 0x0144:
    case 0x0145:
    case 0x014A:
    case 0x0152:
    case 0x0153:
    case 0x0154:
    case 0x0155:
    case 0x015B:
    case 0x0200:
    case 0x0201:
    case 0x0202:
    case 0x0203:
    case 0x0205:
    case 0x0206:
    case 0x0207:
    case 0x0208:
    case 0x0209:
    case 0x0211:
    case 0x0212:
    case 0x0214:
      return true;
    default:
      return false;
  }
}

inline bool IsTiffPartTag(uint16_t tag) {
  return tag == kTiffXmpTag || tag == kTiffIptcTag || tag == kTiffPhotoshopTag || tag == kTiffIccTag;
}

}  // namespace imaging

// The scanner interface of the program: the calls of the TWAIN interface
// library that acquisition is written against, here over SANE. Like that
// library it is one per process (SANE itself is): TWAIN_IsAvailable starts
// SANE, TWAIN_CloseSourceManager ends it, and an acquisition that delivers
// no more pages closes the source and SANE by itself.
//
// The window arguments of the library are left out: nothing here opens a
// window (the source selection is a dialog of the program), and there is no
// message hook, since SANE sends no window messages.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/GlobalMemory.h"
#include "platform/ScanSource.h"

namespace platform {

// Pixel types are named by their bit in a mask, as the acquisition passes
// them: 4 is full colour.
inline constexpr unsigned kPixelTypeRgb = 4;

struct TScanDevice {
  std::string Name;  // SANE's device name, e.g. "test:0"
  std::string Vendor;
  std::string Model;
  std::string Type;
};

// The resolutions a device offers, for the source selection.
struct TScanResolutions {
  std::vector<int32_t> Offered;  // ascending
  int32_t Current = 0;           // the device's own setting
};

// Why the last TWAIN_AcquireNative gave no picture.
enum class TScanEnd : uint8_t {
  None,          // it gave one
  NoMoreImages,  // the feeder is empty, or the flatbed's one page was taken
  NotOpen,       // no source was open
  Cancelled,     // the progress function said stop
  NoMemory,
  TooLarge,     // the page would pass what a picture may hold
  Unsupported,  // the scanner sent a format the program does not read
  DeviceError,  // the scanner failed (jammed, cover open, I/O, bad data)
};

// Receives the fraction of the page read so far; false cancels the page.
using TScanProgress = std::function<bool(float fraction)>;

// SANE starts and reports at least one device.
bool TWAIN_IsAvailable();
// The devices SANE reported (after TWAIN_IsAvailable).
std::vector<TScanDevice> TWAIN_Sources();
// Opens the device for a moment to ask for its resolutions; empty when it
// cannot be opened or has no resolution setting.
TScanResolutions TWAIN_SourceResolutions(const std::string& device);
// Opens `source.Device` when SANE has it, else the first device, and sets
// the resolution stored with it; false when none opens.
bool TWAIN_OpenDefaultSource(const TScanSource& source);
// The open source can scan in every pixel type of the mask (4: colour);
// the mode is set to colour then.
bool TWAIN_NegotiatePixelTypes(unsigned mask);
void TWAIN_SetBitDepth(int bits);
// Sets the mode of the pixel type (4: colour) when the source has it.
void TWAIN_SetCurrentPixelType(unsigned pixelType);
// With 1 a document feeder delivers page after page until it is empty; a
// flatbed gives one page per acquisition either way.
void TWAIN_SetMultiTransfer(int multi);
// The next page as a packed DIB (24 bits for colour, 8 for gray, 1 for line
// art) with the scanned resolution in its header; nullptr when no (more)
// page comes, the reason in TWAIN_LastEnd. The mask is not checked here:
// the caller looks at the depth of what arrives.
HGLOBAL TWAIN_AcquireNative(unsigned mask, const TScanProgress& progress = {});
TScanEnd TWAIN_LastEnd();
// SANE's words for the last device failure (TScanEnd::DeviceError).
std::string TWAIN_LastErrorText();
// Closes the source and SANE; nothing when they are closed.
void TWAIN_CloseSourceManager();
// Whether a source is open, and which.
bool TWAIN_SourceIsOpen();
std::string TWAIN_OpenSourceName();

}  // namespace platform

// tintora-cli scan OUT [--device NAME] [--resolution DPI] [--pages N]
// tintora-cli scan --list
// The program's acquisition from the command line, for batch scanning: the
// device in colour at 8 bits per channel, a document feeder page after page
// until it is empty (or N pages were taken), a flatbed one page. One page is
// written as OUT; several get their number before the extension
// (scan.tif: scan-1.tif, scan-2.tif, ...). The files written are printed one
// a line. No scanner, or a scanner that sends no colour: exit 2.
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "cli/CliMessages.h"
#include "cli/CliPictures.h"
#include "cli/CliTexts.h"
#include "cli/CommandRegistry.h"
#include "core/DIBImage.h"
#include "imaging/FileExtension.h"
#include "imaging/ImportExport.h"
#include "platform/Twain.h"

namespace {

using namespace platform;

int Usage(const std::string& why) { return CommandUsageError("scan", why); }

std::optional<int32_t> PositiveNumber(const std::string& text, int32_t largest) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > largest)
    return std::nullopt;
  return value;
}

// "scan.tif" and 2 give "scan-2.tif"; the number goes before the extension
// of the file name, never into a folder name.
std::string PageFileName(const std::string& fileName, int page) {
  const size_t slash = fileName.find_last_of('/');
  const size_t dot = fileName.find_last_of('.');
  const size_t at =
      dot == std::string::npos || (slash != std::string::npos && dot < slash) ? fileName.size() : dot;
  return fileName.substr(0, at) + "-" + std::to_string(page) + fileName.substr(at);
}

int ListDevices() {
  if (!TWAIN_IsAvailable()) {
    PrintText(ctNoScanner);
    return kExitUsage;
  }
  for (const TScanDevice& device : TWAIN_Sources())
    std::printf("%s\t%s %s\t%s\n", device.Name.c_str(), device.Vendor.c_str(), device.Model.c_str(),
                device.Type.c_str());
  TWAIN_CloseSourceManager();
  return kExitOk;
}

// Why the scanner gave no more pages, when that is a failure.
int EndFailure(TScanEnd end) {
  switch (end) {
    case TScanEnd::None:
    case TScanEnd::NoMoreImages:
      return kExitOk;
    case TScanEnd::NoMemory:
      PrintText(ctOutOfMemory);
      break;
    case TScanEnd::TooLarge:
      PrintMessage("the scanned page is larger than a picture may be");
      break;
    case TScanEnd::Unsupported:
      PrintMessage("the scanner sends its pictures in a form this program does not read");
      break;
    case TScanEnd::NotOpen:
    case TScanEnd::Cancelled:
      PrintMessage("the scan was stopped");
      break;
    case TScanEnd::DeviceError: {
      const std::string why = TWAIN_LastErrorText();
      PrintMessage("the scanner failed" + (why.empty() ? std::string() : ": " + why));
      break;
    }
  }
  return kExitFailed;
}

struct TScanRequest {
  std::string Out;
  TScanSource Source;
  int32_t Pages = 0;  // 0: as many as come
};

// Writes the pages as they come; the first waits until it is known whether
// a second one follows, which decides its name.
class TPageWriter {
 public:
  explicit TPageWriter(const std::string& out) : out_(out) {}
  bool Add(std::unique_ptr<TDIBImage> page) {
    ++count_;
    if (count_ == 1) {
      first_ = std::move(page);
      return true;
    }
    if (first_ && !Write(*first_, PageFileName(out_, 1))) return false;
    first_.reset();
    return Write(*page, PageFileName(out_, count_));
  }
  // The single page, when only one came.
  bool Finish() { return !first_ || Write(*first_, out_); }
  int Count() const { return count_; }

 private:
  static bool Write(const TDIBImage& page, const std::string& fileName) {
    if (!WritePicture(page, fileName, TSaveOptions{})) return false;
    std::printf("%s\n", fileName.c_str());
    return true;
  }
  std::string out_;
  std::unique_ptr<TDIBImage> first_;
  int count_ = 0;
};

int Scan(const TScanRequest& request) {
  if (!TWAIN_IsAvailable()) {
    PrintText(ctNoScanner);
    return kExitUsage;
  }
  TScanSource source = request.Source;
  if (source.Device.empty()) {
    source.Device = TWAIN_Sources().front().Name;
  } else {
    bool known = false;
    for (const TScanDevice& device : TWAIN_Sources()) known = known || device.Name == source.Device;
    if (!known) {
      TWAIN_CloseSourceManager();
      PrintMessage("there is no scanner " + source.Device + " (tintora-cli scan --list names them)");
      return kExitFailed;
    }
  }
  if (!TWAIN_OpenDefaultSource(source) || TWAIN_OpenSourceName() != source.Device) {
    TWAIN_CloseSourceManager();
    PrintMessage("the scanner " + source.Device + " cannot be opened");
    return kExitFailed;
  }
  const unsigned mask = TWAIN_NegotiatePixelTypes(kPixelTypeRgb) ? kPixelTypeRgb : 0;
  TWAIN_SetBitDepth(8);
  TWAIN_SetCurrentPixelType(kPixelTypeRgb);
  TWAIN_SetMultiTransfer(1);

  TPageWriter writer(request.Out);
  int result = kExitOk;
  while (request.Pages == 0 || writer.Count() < request.Pages) {
    HGLOBAL block = TWAIN_AcquireNative(mask);
    if (!block) {
      result = EndFailure(TWAIN_LastEnd());
      break;
    }
    auto page = std::make_unique<TDIBImage>();
    page->AttachGlobal(block);
    if (page->BitCount() != 24) {
      TWAIN_CloseSourceManager();
      PrintText(ctNot24Bit);
      result = kExitUsage;
      break;
    }
    if (!writer.Add(std::move(page))) {
      result = kExitFailed;
      break;
    }
  }
  TWAIN_CloseSourceManager();
  if (!writer.Finish()) return kExitFailed;
  return result;
}

int RunScan(const TCommandArgs& args) {
  TScanRequest request;
  bool list = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool valued = a == "--device" || a == "--resolution" || a == "--pages";
    if (valued && i + 1 == args.size()) return Usage(a + " needs a value");
    if (a == "--list") {
      list = true;
    } else if (a == "--device") {
      request.Source.Device = args[++i];
    } else if (a == "--resolution") {
      const auto dpi = PositiveNumber(args[++i], 100000);
      if (!dpi) return Usage("--resolution takes dots per inch, 1 to 100000");
      request.Source.Resolution = *dpi;
    } else if (a == "--pages") {
      const auto pages = PositiveNumber(args[++i], 1000000);
      if (!pages) return Usage("--pages takes a number of pages from 1");
      request.Pages = *pages;
    } else if (a.size() > 1 && a[0] == '-') {
      return Usage("unknown option " + a);
    } else if (request.Out.empty()) {
      request.Out = a;
    } else {
      return Usage("only one OUT is taken");
    }
  }
  if (list) return request.Out.empty() ? ListDevices() : Usage("--list takes no OUT");
  if (request.Out.empty()) return Usage("OUT is needed");
  if (!imaging::HasImageExtension(request.Out))
    return PrintFileFailure(request.Out, SectionText(CliTexts(), ioUnsupportedExtension), ipUnknownFormat);
  return Scan(request);
}

}  // namespace

TINTORA_CLI_COMMAND("scan", RunScan);

/*
 * Drives a scanner through SANE and turns what it sends into packed DIBs, one page per call. One
 * session object holds the device list, the open handle and the outcome of the last acquisition,
 * and the public functions work on it. The usual order is to start SANE, open a source, set mode,
 * depth and multi-page transfer, then acquire until no picture comes. A page is read frame by
 * frame in chunks into a TScanPicture. Once a source is open, an acquisition that yields no page
 * closes it and SANE, so the next one has to open a source again.
 */
#include "platform/Twain.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/ScanPicture.h"

namespace platform {

namespace {

// What one run of SANE holds, from TWAIN_IsAvailable to TWAIN_CloseSourceManager.
struct TSession {
  // Set once sane_init has succeeded; it decides whether closing calls sane_exit.
  bool Started = false;
  std::vector<TScanDevice> Devices;
  // Not null exactly while a source is open; the public functions test this before touching the
  // device.
  SANE_Handle Handle = nullptr;
  std::string OpenName;
  bool Multi = false;
  // Pages delivered since the source was opened. It tells the normal end of a stack from a feeder
  // that was empty at the start.
  int PagesDone = 0;
  TScanEnd LastEnd = TScanEnd::None;
  std::string LastError;
};

// The session is made on first use and has no lock, so calls into this interface must not overlap.
TSession& Session() {
  static TSession session;
  return session;
}

// Bytes asked for in one read; the progress function runs after each.
constexpr SANE_Int kReadChunk = 64 * 1024;
// Longest option text and word list taken from a backend.
constexpr SANE_Int kMaxOptionBytes = 64 * 1024;
constexpr SANE_Word kMaxListEntries = 4096;
// Resolutions offered for a device that gives a range rather than a list.
constexpr std::array<int32_t, 11> kCommonResolutions{50, 75, 100, 150, 200, 300, 400, 600, 1200, 2400, 4800};

std::string Text(SANE_String_Const text) { return text ? std::string(text) : std::string(); }

// Only ASCII capitals change; bytes of other characters pass through, and the result does not
// depend on the locale.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return text;
}

// The option of that name with its descriptor, or -1.
SANE_Int FindOption(SANE_Handle handle, const char* name, const SANE_Option_Descriptor** found) {
  // In SANE option 0 holds the number of options, itself included, so the search below starts at
  // 1.
  const SANE_Option_Descriptor* count = sane_get_option_descriptor(handle, 0);
  SANE_Int options = 0;
  if (!count || sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &options, nullptr) != SANE_STATUS_GOOD)
    return -1;
  for (SANE_Int i = 1; i < options; ++i) {
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, i);
    // Descriptors without a name are passed over, as strcmp cannot take null.
    if (d && d->name && std::strcmp(d->name, name) == 0) {
      *found = d;
      return i;
    }
  }
  return -1;
}

bool Settable(const SANE_Option_Descriptor* d) {
  return SANE_OPTION_IS_ACTIVE(d->cap) && SANE_OPTION_IS_SETTABLE(d->cap);
}

// A single number (an integer or a fixed-point option).
bool Numeric(const SANE_Option_Descriptor* d) {
  // The size test keeps out arrays of words: the callers hand SANE the address of a single
  // SANE_Word, and a longer value would be written past it.
  return (d->type == SANE_TYPE_INT || d->type == SANE_TYPE_FIXED) && d->size == SANE_Int(sizeof(SANE_Word));
}

// SANE's fixed-point words have 16 fraction bits: 19660800 is 300.0.
double FromWord(const SANE_Option_Descriptor* d, SANE_Word word) {
  return d->type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : double(word);
}

std::optional<double> GetNumber(SANE_Handle handle, const char* name) {
  const SANE_Option_Descriptor* d = nullptr;
  const SANE_Int option = FindOption(handle, name, &d);
  if (option < 0 || !Numeric(d) || !SANE_OPTION_IS_ACTIVE(d->cap)) return std::nullopt;
  SANE_Word word = 0;
  if (sane_control_option(handle, option, SANE_ACTION_GET_VALUE, &word, nullptr) != SANE_STATUS_GOOD)
    return std::nullopt;
  return FromWord(d, word);
}

// True means the backend accepted the request. The info pointer is null, so a value the backend
// rounded is not noticed here; whoever needs the real setting reads it back with GetNumber.
bool SetNumber(SANE_Handle handle, const char* name, double value) {
  const SANE_Option_Descriptor* d = nullptr;
  const SANE_Int option = FindOption(handle, name, &d);
  if (option < 0 || !Numeric(d) || !Settable(d)) return false;
  SANE_Word word = d->type == SANE_TYPE_FIXED ? SANE_FIX(value) : SANE_Word(std::lround(value));
  return sane_control_option(handle, option, SANE_ACTION_SET_VALUE, &word, nullptr) == SANE_STATUS_GOOD;
}

std::optional<std::string> GetString(SANE_Handle handle, const char* name) {
  const SANE_Option_Descriptor* d = nullptr;
  const SANE_Int option = FindOption(handle, name, &d);
  if (option < 0 || d->type != SANE_TYPE_STRING || !SANE_OPTION_IS_ACTIVE(d->cap) || d->size < 1 ||
      d->size > kMaxOptionBytes)
    return std::nullopt;
  // The buffer has the full size the descriptor announces, since the backend may write that much.
  // strnlen then stops at that size even if no terminator was written.
  std::vector<char> value(size_t(d->size) + 1, '\0');
  if (sane_control_option(handle, option, SANE_ACTION_GET_VALUE, value.data(), nullptr) != SANE_STATUS_GOOD)
    return std::nullopt;
  return std::string(value.data(), strnlen(value.data(), size_t(d->size)));
}

// The word list of an option, its length checked.
std::vector<SANE_Word> WordList(const SANE_Option_Descriptor* d) {
  if (d->constraint_type != SANE_CONSTRAINT_WORD_LIST || !d->constraint.word_list) return {};
  // Entry 0 of a SANE word list is the count of those after it: {3, 75, 150, 300} gives 75, 150
  // and 300. Clamping keeps a negative count from producing a reversed range.
  const SANE_Word count = std::clamp(d->constraint.word_list[0], SANE_Word(0), kMaxListEntries);
  return {d->constraint.word_list + 1, d->constraint.word_list + 1 + count};
}

// The mode that means full colour: SANE's "Color", else a colour mode a
// backend names otherwise ("Colour", "24bit Color").
std::optional<std::string> ColourMode(SANE_Handle handle) {
  const SANE_Option_Descriptor* d = nullptr;
  const SANE_Int option = FindOption(handle, SANE_NAME_SCAN_MODE, &d);
  if (option < 0 || d->type != SANE_TYPE_STRING || !Settable(d) ||
      d->constraint_type != SANE_CONSTRAINT_STRING_LIST || !d->constraint.string_list)
    return std::nullopt;
  std::optional<std::string> other;
  // The list ends with a null pointer. An exact "Color" wins wherever it stands, so the loop goes
  // on after a first other match has been remembered.
  for (SANE_Word i = 0; i < kMaxListEntries && d->constraint.string_list[i]; ++i) {
    const std::string mode = d->constraint.string_list[i];
    if (mode == SANE_VALUE_SCAN_MODE_COLOR) return mode;
    const std::string lower = Lower(mode);
    const bool colour = lower.find("color") != std::string::npos || lower.find("colour") != std::string::npos;
    // Names such as "Color Lineart" contain the word too, but stand for reduced modes and not full
    // colour.
    if (colour && !other && lower.find("lineart") == std::string::npos &&
        lower.find("halftone") == std::string::npos)
      other = mode;
  }
  return other;
}

bool SetColourMode(SANE_Handle handle) {
  const std::optional<std::string> mode = ColourMode(handle);
  if (!mode) return false;
  const SANE_Option_Descriptor* d = nullptr;
  const SANE_Int option = FindOption(handle, SANE_NAME_SCAN_MODE, &d);
  // A backend may read as many bytes as the descriptor's size, so the buffer is at least that
  // long; the zero fill supplies the terminator after the copied name.
  std::vector<char> value(std::max(size_t(d->size), mode->size() + 1), '\0');
  std::memcpy(value.data(), mode->data(), mode->size());
  return sane_control_option(handle, option, SANE_ACTION_SET_VALUE, value.data(), nullptr) ==
         SANE_STATUS_GOOD;
}

// The selected source is a document feeder, which may send several pages.
bool FeederSelected(SANE_Handle handle) {
  // A device without a source option gives an empty string here and so counts as no feeder.
  const std::string source = Lower(GetString(handle, SANE_NAME_SCAN_SOURCE).value_or(""));
  return source.find("adf") != std::string::npos || source.find("feeder") != std::string::npos;
}

TScanResolutions ResolutionsOf(SANE_Handle handle) {
  TScanResolutions result;
  const SANE_Option_Descriptor* d = nullptr;
  if (FindOption(handle, SANE_NAME_SCAN_RESOLUTION, &d) < 0 || !Numeric(d) || !Settable(d)) return result;
  // Rounds to whole dpi and drops what falls below 1. The clamp comes first so that the result
  // fits an int32_t.
  const auto keep = [&](double dpi) {
    const int32_t rounded = int32_t(std::lround(std::clamp(dpi, 0.0, 1e6)));
    if (rounded >= 1) result.Offered.push_back(rounded);
  };
  if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
    for (const SANE_Word word : WordList(d)) keep(FromWord(d, word));
  } else {
    // Without a range the limits let every common resolution through. With a range of 100 to 600
    // the list becomes 100, 150, 200, 300, 400, 600.
    double low = 1, high = 1e6;
    if (d->constraint_type == SANE_CONSTRAINT_RANGE && d->constraint.range) {
      low = FromWord(d, d->constraint.range->min);
      high = FromWord(d, d->constraint.range->max);
    }
    for (const int32_t dpi : kCommonResolutions)
      if (dpi >= low && dpi <= high) keep(dpi);
  }
  result.Current =
      int32_t(std::lround(std::clamp(GetNumber(handle, SANE_NAME_SCAN_RESOLUTION).value_or(0), 0.0, 1e6)));
  // The current setting is offered even when the list or range lacks it, which is why sorting and
  // removing duplicates come afterwards. A setting that could not be read stays 0 and is not
  // offered.
  if (result.Current >= 1) result.Offered.push_back(result.Current);
  std::sort(result.Offered.begin(), result.Offered.end());
  result.Offered.erase(std::unique(result.Offered.begin(), result.Offered.end()), result.Offered.end());
  return result;
}

// Ends the acquisition: the transfer stops, the source and SANE close.
HGLOBAL End(TScanEnd reason, SANE_Status status = SANE_STATUS_GOOD) {
  // The error text is fetched while SANE is still running, before the close below.
  std::string error =
      reason == TScanEnd::DeviceError && status != SANE_STATUS_GOOD ? Text(sane_strstatus(status)) : "";
  TWAIN_CloseSourceManager();
  TSession& s = Session();
  // Closing resets the whole session, so the reason and the text can only be stored after it;
  // stored earlier, they would be wiped.
  s.LastEnd = reason;
  s.LastError = std::move(error);
  return nullptr;
}

// Invalid picture data is reported as a device error. End then gets no failing SANE status, so the
// error text stays empty.
TScanEnd EndOf(TScanStatus status) {
  switch (status) {
    case TScanStatus::Ok:
      return TScanEnd::None;
    case TScanStatus::Unsupported:
      return TScanEnd::Unsupported;
    case TScanStatus::TooLarge:
      return TScanEnd::TooLarge;
    case TScanStatus::NoMemory:
      return TScanEnd::NoMemory;
    case TScanStatus::Invalid:
      break;
  }
  return TScanEnd::DeviceError;
}

// The frame formats are SANE's, in SANE's order; anything past blue (the
// compressed and infrared formats of later backends) is not read.
static_assert(int(TScanFrame::Gray) == SANE_FRAME_GRAY && int(TScanFrame::Rgb) == SANE_FRAME_RGB &&
              int(TScanFrame::Red) == SANE_FRAME_RED && int(TScanFrame::Green) == SANE_FRAME_GREEN &&
              int(TScanFrame::Blue) == SANE_FRAME_BLUE);

bool ToFrame(SANE_Frame format, TScanFrame& frame) {
  const int value = int(format);
  // Formats outside gray to blue are refused before the cast, so a TScanFrame never holds a value
  // without a name.
  if (value < SANE_FRAME_GRAY || value > SANE_FRAME_BLUE) return false;
  frame = TScanFrame(value);
  return true;
}

}  // namespace

bool TWAIN_IsAvailable() {
  TSession& s = Session();
  // The device list is read once per session; later calls answer from the copy. The strings are
  // copied because SANE owns the list and may drop it at the next query or at sane_exit.
  if (!s.Started) {
    SANE_Int version = 0;
    if (sane_init(&version, nullptr) != SANE_STATUS_GOOD) return false;
    s.Started = true;
    const SANE_Device** list = nullptr;
    if (sane_get_devices(&list, SANE_FALSE) == SANE_STATUS_GOOD && list)
      for (size_t i = 0; list[i] && i < size_t(kMaxListEntries); ++i)
        s.Devices.push_back(
            {Text(list[i]->name), Text(list[i]->vendor), Text(list[i]->model), Text(list[i]->type)});
  }
  // With no device SANE is shut down again, so the next call starts afresh and finds a scanner
  // plugged in meanwhile.
  if (s.Devices.empty()) {
    TWAIN_CloseSourceManager();
    return false;
  }
  return true;
}

std::vector<TScanDevice> TWAIN_Sources() { return Session().Devices; }

TScanResolutions TWAIN_SourceResolutions(const std::string& device) {
  TSession& s = Session();
  if (!s.Started) return {};
  // The open source is asked through its own handle, since a backend may refuse to open a device
  // twice.
  if (s.Handle && s.OpenName == device) return ResolutionsOf(s.Handle);
  SANE_Handle handle = nullptr;
  if (sane_open(device.c_str(), &handle) != SANE_STATUS_GOOD || !handle) return {};
  TScanResolutions result = ResolutionsOf(handle);
  sane_close(handle);
  return result;
}

bool TWAIN_OpenDefaultSource(const TScanSource& source) {
  TSession& s = Session();
  // An open source is kept even when `source` names another device; switching needs
  // TWAIN_CloseSourceManager first.
  if (s.Handle) return true;
  if (!TWAIN_IsAvailable()) return false;
  const bool stored = std::any_of(s.Devices.begin(), s.Devices.end(),
                                  [&](const TScanDevice& d) { return d.Name == source.Device; });
  std::vector<std::string> tries;
  if (stored) tries.push_back(source.Device);
  // The first device is the fallback and is not tried twice. With devices A and B, a stored B
  // gives B, A; a stored A gives A; an unknown C gives A.
  if (!stored || s.Devices.front().Name != source.Device) tries.push_back(s.Devices.front().Name);
  for (const std::string& name : tries) {
    SANE_Handle handle = nullptr;
    if (sane_open(name.c_str(), &handle) != SANE_STATUS_GOOD || !handle) continue;
    s.Handle = handle;
    s.OpenName = name;
    // Opening clears the multi-page setting, so TWAIN_SetMultiTransfer has to come after it.
    s.Multi = false;
    s.PagesDone = 0;
    // The stored resolution belongs to the stored device and is not forced on the fallback. A
    // refusal is ignored and the device keeps its own setting.
    if (name == source.Device && source.Resolution > 0)
      SetNumber(handle, SANE_NAME_SCAN_RESOLUTION, source.Resolution);
    return true;
  }
  return false;
}

bool TWAIN_NegotiatePixelTypes(unsigned mask) {
  TSession& s = Session();
  // The mask must be colour alone; one with further bits set is refused even though it includes
  // colour.
  if (!s.Handle || mask != kPixelTypeRgb) return false;
  return SetColourMode(s.Handle);
}

void TWAIN_SetBitDepth(int bits) {
  TSession& s = Session();
  if (!s.Handle) return;
  const SANE_Option_Descriptor* d = nullptr;
  if (FindOption(s.Handle, SANE_NAME_BIT_DEPTH, &d) < 0 || !Numeric(d) || !Settable(d)) return;
  const std::vector<SANE_Word> offered = WordList(d);
  // An empty list means the device names no fixed depths; the value is then sent and the backend
  // decides.
  if (!offered.empty() && std::find(offered.begin(), offered.end(), bits) == offered.end()) return;
  SetNumber(s.Handle, SANE_NAME_BIT_DEPTH, bits);
}

void TWAIN_SetCurrentPixelType(unsigned pixelType) {
  TSession& s = Session();
  if (s.Handle && pixelType == kPixelTypeRgb) SetColourMode(s.Handle);
}

void TWAIN_SetMultiTransfer(int multi) { Session().Multi = multi != 0; }

// Each call yields one page. After success the source stays open for the next call; the other
// exits go through End and close everything, except when no source was open.
HGLOBAL TWAIN_AcquireNative(unsigned /*mask*/, const TScanProgress& progress) {
  TSession& s = Session();
  s.LastEnd = TScanEnd::None;
  s.LastError.clear();
  if (!s.Handle) {
    s.LastEnd = TScanEnd::NotOpen;
    return nullptr;
  }
  // A second page is asked for only from a feeder in multi-page mode. Otherwise a flatbed would
  // scan the same sheet again and again.
  if (s.PagesDone > 0 && !(s.Multi && FeederSelected(s.Handle))) return End(TScanEnd::NoMoreImages);

  TScanPicture page;
  std::vector<SANE_Byte> buffer(static_cast<size_t>(kReadChunk));
  // One pass reads one frame. Devices may send red, green and blue as separate frames, each begun
  // with its own sane_start, so the loop runs until the picture reports the page complete.
  while (!page.Complete()) {
    SANE_Status status = sane_start(s.Handle);
    // Running out of sheets after at least one page is the normal end. An empty feeder at the
    // first page falls through to the device error and keeps SANE's text.
    if (status == SANE_STATUS_NO_DOCS && s.PagesDone > 0) return End(TScanEnd::NoMoreImages);
    if (status == SANE_STATUS_CANCELLED) return End(TScanEnd::Cancelled);
    if (status != SANE_STATUS_GOOD) return End(TScanEnd::DeviceError, status);
    SANE_Parameters p{};
    if ((status = sane_get_parameters(s.Handle, &p)) != SANE_STATUS_GOOD)
      return End(TScanEnd::DeviceError, status);
    TScanParameters frame;
    if (!ToFrame(p.format, frame.Format)) return End(TScanEnd::Unsupported);
    frame.LastFrame = p.last_frame != SANE_FALSE;
    frame.BytesPerLine = p.bytes_per_line;
    frame.PixelsPerLine = p.pixels_per_line;
    frame.Lines = p.lines;
    frame.Depth = p.depth;
    if (const TScanStatus begun = page.BeginFrame(frame); begun != TScanStatus::Ok) return End(EndOf(begun));
    for (;;) {
      SANE_Int length = 0;
      status = sane_read(s.Handle, buffer.data(), kReadChunk, &length);
      if (status == SANE_STATUS_EOF) break;
      if (status == SANE_STATUS_CANCELLED) return End(TScanEnd::Cancelled);
      if (status != SANE_STATUS_GOOD) return End(TScanEnd::DeviceError, status);
      // A length outside the buffer must be caught before the cast to size_t: a negative one would
      // turn into a huge count.
      if (length < 0 || length > kReadChunk) return End(TScanEnd::DeviceError);
      if (const TScanStatus added = page.Add(buffer.data(), size_t(length)); added != TScanStatus::Ok)
        return End(EndOf(added));
      // Asked after each chunk, so a cancel takes effect within 64 KB of data. It closes the
      // source as well, not just the page.
      if (progress && !progress(page.Fraction())) return End(TScanEnd::Cancelled);
    }
    if (const TScanStatus ended = page.EndFrame(); ended != TScanStatus::Ok) return End(EndOf(ended));
  }
  // Read back from the device, as the backend may have rounded the requested value. It becomes 0
  // if the device does not tell.
  const double dpi = std::clamp(GetNumber(s.Handle, SANE_NAME_SCAN_RESOLUTION).value_or(0), 0.0, 1e6);
  TGlobalBlockPtr dib = page.TakeDib(int32_t(std::lround(dpi)));
  if (!dib) return End(TScanEnd::NoMemory);
  ++s.PagesDone;
  // Ownership of the block passes to the caller.
  return dib.release();
}

TScanEnd TWAIN_LastEnd() { return Session().LastEnd; }

std::string TWAIN_LastErrorText() { return Session().LastError; }

// SANE wants this order: cancel ends a scan under way, close frees the handle, exit comes last.
// The reset also clears the last end reason and error text, so read those before calling this
// directly.
void TWAIN_CloseSourceManager() {
  TSession& s = Session();
  if (s.Handle) {
    sane_cancel(s.Handle);
    sane_close(s.Handle);
  }
  if (s.Started) sane_exit();
  s = TSession{};
}

bool TWAIN_SourceIsOpen() { return Session().Handle != nullptr; }

std::string TWAIN_OpenSourceName() { return Session().OpenName; }

}  // namespace platform

// The stored settings blocks against any bytes: the configuration block as
// the registry value holds it and as an example's initial state starts with
// it, and the local settings block.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/SettingsBlocks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TConfigRecord record;
  if (ReadConfigBlock(data, size, record)) {
    // What was read writes back as a block of the standard size.
    const std::vector<uint8_t> block = ConfigBlockBytes(record);
    TConfigRecord again;
    if (!ReadConfigBlock(block.data(), block.size(), again) ||
        std::memcmp(&again, &record, sizeof record) != 0)
      __builtin_trap();
  }
  // The block followed by more data, read from a stream that cannot tell its length.
  class TOpaqueStream : public TMemoryStream {
   public:
    using TMemoryStream::TMemoryStream;
    int64_t Remaining() const override { return -1; }
  } stream(data, size);
  ReadConfigBlock(stream, record);

  TLocalSettings local;
  ReadLocalBlock(data, size, local);
  return 0;
}

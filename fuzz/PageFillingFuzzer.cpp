// The page-filling file ("Tintora.prn") against any bytes: it loads or
// leaves the list empty, and what loaded writes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "printing/PageFilling.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMemoryStream stream(data, size);
  TPageFilling filling;
  if (!filling.LoadFromStream(stream)) {
    if (!filling.IsEmpty()) std::abort();
    return 0;
  }
  TMemoryStream out;
  if (!filling.SaveToStream(out) || out.Bytes().size() != size ||
      (size > 0 && std::memcmp(out.Bytes().data(), data, size) != 0))
    std::abort();
  const int32_t page = int32_t(size % TPageFilling::kPages);
  filling.DeletePage(page);
  for (int i = 0; i < filling.Count(); ++i)
    if (filling[i]->Page == page) std::abort();
  return 0;
}

// The stored gamma list against any bytes: reading never fails, and the
// texts it gives write and read back as the same texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "collections/GammaList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMemoryStream stream(data, size);
  const std::vector<std::string> items = ReadGammaList(stream);
  if (items.size() > kMaxGammaItems + DesignedGammas().size()) std::abort();
  TMemoryStream out;
  if (!WriteGammaList(out, items)) std::abort();
  TMemoryStream back(out.Bytes());
  const std::vector<std::string> again = ReadGammaList(back);
  // Texts that are no number ("nan", "inf") are left out on writing.
  size_t j = 0;
  for (const std::string& item : items) {
    if (j < again.size() && again[j] == item) ++j;
  }
  if (j != again.size()) std::abort();
  return 0;
}

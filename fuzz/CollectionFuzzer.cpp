// Collection files (".col", and the collection block of an example) against
// any bytes: a load either fails with a status or reads back what it writes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "collections/PaletteList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMemoryStream stream(data, size);
  TPaletteList list;
  if (!list.LoadFromStream(stream)) {
    if (list.Status() == psOk || !list.IsEmpty()) std::abort();
    return 0;
  }
  TMemoryStream out;
  if (!list.SaveToStream(out)) std::abort();
  TMemoryStream back(out.Bytes());
  TPaletteList again;
  if (!again.LoadFromStream(back) || again.Count() != list.Count()) std::abort();
  for (int i = 0; i < list.Count(); ++i)
    if (!(*again[i] == *list[i])) std::abort();
  return 0;
}

// The stored list base and its stream strings against any bytes.
#include <cstddef>
#include <cstdint>

#include "core/MyLists.h"

namespace {
struct TNamed {
  int32_t Value = 0;
  std::string Name;
};
class TNamedList : public TMyList<TNamed> {
 protected:
  // A short read gives nullptr, and the half-read item is freed with its pointer.
  std::unique_ptr<TNamed> ReadItem(TStream& stream) override {
    auto item = std::make_unique<TNamed>();
    if (!stream.ReadInt32(item->Value) || !ReadString(stream, item->Name)) return nullptr;
    return item;
  }
  // Must write the fields in the order ReadItem takes them.
  bool WriteItem(TStream& stream, const TNamed& item) override {
    return stream.WriteInt32(item.Value) && WriteString(stream, item.Name);
  }
  // Four bytes for Value, which leaves four as the least a Name takes.
  uint64_t MinItemBytes() const override { return 8; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMemoryStream stream(data, size);
  TNamedList list;
  if (list.LoadFromStream(stream)) {
    TMemoryStream out;
    // The result is not compared; this only exercises writing a loaded list.
    list.SaveToStream(out);
  }
  return 0;
}

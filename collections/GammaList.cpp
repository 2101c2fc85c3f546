/*
 * Converts the favourite gammas between their stored binary block and the texts shown in the list.
 */
#include "collections/GammaList.h"

#include "collections/NumberText.h"
#include "core/Extended.h"

const std::vector<std::string>& DesignedGammas() {
  static const std::vector<std::string> designed{"1.40", "1.70", "2.20"};
  return designed;
}

std::string FormatGamma(long double value) { return FormatFixed(value, kGammaAfterPoint); }

std::vector<std::string> ReadGammaList(TStream& stream) {
  std::vector<std::string> items;
  int32_t count = 0;
  bool complete = stream.ReadInt32(count);
  // A count of 5 with only two values present gives those two and then the three designed ones. A
  // count of 3000 stops at 1024 without adding them, and the remaining values stay unread in the
  // stream.
  for (int32_t i = 0; complete && i < count && items.size() < kMaxGammaItems; ++i) {
    TExtended80 bytes{};
    complete = stream.ReadExact(bytes.data(), bytes.size());
    if (complete) items.push_back(FormatGamma(ExtendedToLongDouble(bytes)));
  }
  if (!complete) items.insert(items.end(), DesignedGammas().begin(), DesignedGammas().end());
  return items;
}

bool WriteGammaList(TStream& stream, const std::vector<std::string>& items) {
  std::vector<TExtended80> values;
  values.reserve(items.size());
  for (const std::string& item : items) {
    // Texts are parsed before anything is written, because the count precedes the values.
    long double value = 0;
    if (ParseReal(item, value)) values.push_back(LongDoubleToExtended(value));
  }
  if (!stream.WriteInt32(int32_t(values.size()))) return false;
  for (const TExtended80& bytes : values)
    if (!stream.WriteExact(bytes.data(), bytes.size())) return false;
  return true;
}

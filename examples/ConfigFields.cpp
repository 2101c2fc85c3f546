/*
 * Sets one member of a TConfigRecord from a setting's name and its text. SetConfigField looks the
 * name up in kFields, lets ParseNumber read the text, checks the range and writes through Store at
 * the entry's byte offset. An unknown name or a refused value leaves the record untouched and puts
 * a message in `error`. As members are reached by offset alone, an entry's kind must match its
 * member's width.
 */
#include "examples/ConfigFields.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/Extended.h"

namespace {

enum class TFieldKind { Byte, Int16, Int32, Single, Extended };

struct TConfigField {
  const char* Name;
  size_t Offset;
  TFieldKind Kind;
  // Both ends are allowed values.
  long double Min, Max;
};

// The member's name doubles as the setting's name, so renaming a member changes what users have to
// write.
#define TINTORA_FIELD(name, kind, min, max) \
  TConfigField { #name, offsetof(TConfigRecord, name), TFieldKind::kind, min, max }

// The fields a user can set; the unused bytes and the window placement stay
// as the defaults have them.
const TConfigField kFields[] = {
    TINTORA_FIELD(CreateNewWindow, Byte, 0, 1),
    TINTORA_FIELD(CollectionRed, Byte, 0, 255),
    TINTORA_FIELD(CollectionGreen, Byte, 0, 255),
    TINTORA_FIELD(CollectionBlue, Byte, 0, 255),
    TINTORA_FIELD(FromReferenceMode, Byte, 0, 1),
    TINTORA_FIELD(ImageOperation, Byte, 0, 5),
    TINTORA_FIELD(LayerRange, Int32, -99, 100),
    TINTORA_FIELD(Gamma, Single, 0.01L, 9.99L),
    TINTORA_FIELD(Auto, Byte, 0, 1),
    TINTORA_FIELD(ParamsVisible, Byte, 0, 1),
    TINTORA_FIELD(ParamsLeft, Int32, -100000, 100000),
    TINTORA_FIELD(ParamsTop, Int32, -100000, 100000),
    TINTORA_FIELD(WhiteLevel, Byte, 0, 4),
    TINTORA_FIELD(BlackLevel, Byte, 0, 4),
    TINTORA_FIELD(WhiteContrast, Byte, 0, 1),
    TINTORA_FIELD(BlackContrast, Byte, 0, 1),
    TINTORA_FIELD(WhiteSheet, Byte, 0, 1),
    TINTORA_FIELD(BlackPaint, Byte, 0, 1),
    TINTORA_FIELD(FilterRange, Int32, -99, 100),
    TINTORA_FIELD(FilterPasses, Int16, 1, 10),
    TConfigField{"Suppression", offsetof(TConfigRecord, SuppressionCoefficient), TFieldKind::Extended, 0.01L,
                 9.99L},
    TINTORA_FIELD(SizeUnits, Int32, 0, 2),
    TINTORA_FIELD(SizeProportions, Byte, 0, 1),
    TINTORA_FIELD(ResolutionSource, Int32, 0, 2),
    TINTORA_FIELD(PromptToSave, Byte, 0, 1),
    TINTORA_FIELD(SaveCollectionOnExit, Byte, 0, 1),
    TINTORA_FIELD(AdjustWindowAfterZoom, Byte, 0, 1),
    TINTORA_FIELD(ProgressDelay, Int32, 0, 59),
};

#undef TINTORA_FIELD

// The whole text must be used up, so "5x" fails, as does "1.5" for a whole number. `value` may be
// written even when the answer is false.
bool ParseNumber(std::string_view text, bool whole, long double& value) {
  if (text.empty()) return false;
  if (whole) {
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    value = static_cast<long double>(number);
    return error == std::errc() && end == text.data() + text.size();
  }
  // strtold needs a terminating zero, which a string_view does not promise.
  const std::string copy(text);
  char* end = nullptr;
  value = std::strtold(copy.c_str(), &end);
  // isfinite matters for "nan": it compares false with both bounds and would slip through the
  // range check.
  return end == copy.c_str() + copy.size() && std::isfinite(value);
}

std::string Bound(long double value, bool whole) {
  char text[32];
  std::snprintf(text, sizeof text, whole ? "%.0Lf" : "%.2Lf", value);
  return text;
}

// T alone decides how many bytes are written; memcpy also works where the offset is not aligned
// for T.
template <typename T>
void Store(TConfigRecord& config, size_t offset, T value) {
  std::memcpy(reinterpret_cast<uint8_t*>(&config) + offset, &value, sizeof value);
}

}  // namespace

bool SetConfigField(TConfigRecord& config, std::string_view name, std::string_view value,
                    std::string& error) {
  for (const TConfigField& field : kFields) {
    if (name != field.Name) continue;
    const bool whole = field.Kind != TFieldKind::Single && field.Kind != TFieldKind::Extended;
    long double number = 0;
    // The check comes before narrowing: as a float, 0.01 is slightly less than 0.01L, so Gamma's
    // own minimum would be refused.
    if (!ParseNumber(value, whole, number) || number < field.Min || number > field.Max) {
      error = "the setting " + std::string(name) + " takes " + (whole ? "a whole number" : "a number") +
              " from " + Bound(field.Min, whole) + " to " + Bound(field.Max, whole);
      return false;
    }
    // The range check has passed, so the integer casts below cannot overflow.
    switch (field.Kind) {
      case TFieldKind::Byte:
        Store(config, field.Offset, static_cast<uint8_t>(number));
        break;
      case TFieldKind::Int16:
        Store(config, field.Offset, static_cast<int16_t>(number));
        break;
      case TFieldKind::Int32:
        Store(config, field.Offset, static_cast<int32_t>(number));
        break;
      case TFieldKind::Single:
        Store(config, field.Offset, static_cast<float>(number));
        break;
      case TFieldKind::Extended:
        Store(config, field.Offset, LongDoubleToExtended(number));
        break;
    }
    return true;
  }
  error = "there is no setting '" + std::string(name) + "'";
  return false;
}

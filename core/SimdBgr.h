// Sixteen 24-bit pixels (48 bytes) split into their blue, green and red bytes
// and put back together, with byte shuffles. Only for code compiled for SSSE3.
#pragma once

#include "core/CpuFeatures.h"

#if TINTORA_X86
#include <immintrin.h>

#include <array>
#include <cstdint>

namespace simd_bgr {

// Shuffle control that gathers channel `channel` of 16 pixels from the
// 16-byte part `part` of 48 bytes; the other positions become 0.
constexpr std::array<uint8_t, 16> GatherControl(int channel, int part) {
  std::array<uint8_t, 16> control{};
  for (int i = 0; i < 16; ++i) {
    const int at = 3 * i + channel;
    control[size_t(i)] = at / 16 == part ? uint8_t(at % 16) : uint8_t(0x80);
  }
  return control;
}

// Shuffle control that spreads 16 values (one per pixel) over part `part` of
// 48 bytes, each value in all three bytes of its pixel.
constexpr std::array<uint8_t, 16> SpreadControl(int part) {
  std::array<uint8_t, 16> control{};
  for (int k = 0; k < 16; ++k) control[size_t(k)] = uint8_t((16 * part + k) / 3);
  return control;
}

struct TChannels {
  __m128i Blue, Green, Red;
};

__attribute__((target("ssse3"))) inline __m128i Control(const std::array<uint8_t, 16>& bytes) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data()));
}

__attribute__((target("ssse3"))) inline __m128i GatherChannel(__m128i a, __m128i b, __m128i c, int channel) {
  static constexpr std::array<std::array<std::array<uint8_t, 16>, 3>, 3> kControls{{
      {GatherControl(0, 0), GatherControl(0, 1), GatherControl(0, 2)},
      {GatherControl(1, 0), GatherControl(1, 1), GatherControl(1, 2)},
      {GatherControl(2, 0), GatherControl(2, 1), GatherControl(2, 2)},
  }};
  const auto& control = kControls[size_t(channel)];
  return _mm_or_si128(
      _mm_or_si128(_mm_shuffle_epi8(a, Control(control[0])), _mm_shuffle_epi8(b, Control(control[1]))),
      _mm_shuffle_epi8(c, Control(control[2])));
}

// Reads 48 bytes (16 pixels) at p.
__attribute__((target("ssse3"))) inline TChannels Load16(const uint8_t* p) {
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
  return {GatherChannel(a, b, c, 0), GatherChannel(a, b, c, 1), GatherChannel(a, b, c, 2)};
}

// Writes 16 gray pixels (48 bytes) at p, each value into blue, green and red.
__attribute__((target("ssse3"))) inline void StoreGray16(uint8_t* p, __m128i values) {
  static constexpr std::array<std::array<uint8_t, 16>, 3> kSpread{
      {SpreadControl(0), SpreadControl(1), SpreadControl(2)}};
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_shuffle_epi8(values, Control(kSpread[0])));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), _mm_shuffle_epi8(values, Control(kSpread[1])));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 32), _mm_shuffle_epi8(values, Control(kSpread[2])));
}

}  // namespace simd_bgr

#endif

#include <cstdlib>

#include "core/MathProcs.h"
#include "engine/Colour.h"
#include "engine/CorrectionBuilder.h"

bool CheckBackground(TEngineContext& context, RGBTRIPLE W, RGBTRIPLE& K, TCorrectionParams& Params) {
  int d[3];
  int m = 0;
  for (int c = 0; c < 3; ++c) {
    d[c] = std::abs(int(Channel(W, c)) - int(Channel(K, c)));
    if (d[c] > m) m = d[c];
  }
  if (m == 0) m = 1;
  int smallest = 0;
  for (int c = 1; c < 3; ++c)
    if (d[c] < d[smallest]) smallest = c;
  Params.SuppressChannel = smallest + 1;
  if ((long double)d[smallest] / m > 0.5L) {
    Params.SuppressOn = false;
    return true;
  }
  switch (context.Host.AskBackground(context.Config)) {
    case TBackgroundChoice::Cancel:
      return false;
    case TBackgroundChoice::Usual:
      Params.SuppressOn = false;
      return true;
    case TBackgroundChoice::Special:
      break;
  }
  // A reference white without any brightness gives no ramp to suppress
  // along: special correction is then the usual one.
  const uint8_t n = MaxChannel(W);
  if (n == 0) {
    Params.SuppressOn = false;
    return true;
  }
  // The dialog keeps the coefficient within 0.01..9.99; a damaged record
  // must not make the ramp infinite.
  long double coefficient = context.Config.Suppression();
  if (!(coefficient >= 0.01L)) coefficient = coefficient < 0.01L ? 0.01L : 1.0L;
  if (coefficient > 9.99L) coefficient = 9.99L;
  Params.SuppressOn = true;
  PowerRamp(n, Params.SuppressTable, float(1.0L / coefficient));
  uint8_t& k = Channel(K, smallest);
  k = uint8_t(Rnd((long double)Params.SuppressTable[MaxChannel(K)] * k));
  return true;
}

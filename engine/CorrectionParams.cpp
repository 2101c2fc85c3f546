/*
 * Builds identity curve sets, maps colours through them and folds a list of sets into one look-up
 * per channel.
 */
#include "engine/CorrectionParams.h"

TChannelCurves TChannelCurves::Identity() {
  TChannelCurves curves;
  for (auto& curve : curves.Channel)
    for (int i = 0; i < 256; ++i) curve[size_t(i)] = uint8_t(i);
  return curves;
}

RGBTRIPLE TChannelCurves::Map(RGBTRIPLE colour) const {
  return {Channel[0][colour.rgbtBlue], Channel[1][colour.rgbtGreen], Channel[2][colour.rgbtRed]};
}

TChannelCurves ComposeCurves(const TCurveList& list) {
  TChannelCurves result = TChannelCurves::Identity();
  // An empty list leaves the identity. If the first set takes 10 to 20 and the second 20 to 35,
  // entry 10 ends as 35.
  for (const TChannelCurves& curves : list)
    for (int c = 0; c < 3; ++c)
      for (auto& entry : result[c]) entry = curves[c][entry];
  return result;
}

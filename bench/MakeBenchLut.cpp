// Writes the curves of a saved "Correct image" run (tintora-cli correct ...
// --save-params FILE) as a 256 x 1 PPM of red, green and blue, so that
// bench/ImagingCompare.sh can give libvips's maplut the same curves.
#include <cstdio>

#include "engine/ParamsFile.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PARAMS OUT.ppm\n", argv[0]);
    return 2;
  }
  TSavedParameters saved;
  int operation = 0;
  if (LoadParamsFile(argv[1], saved, operation) != TParamsResult::Ok || !saved.Image()) {
    std::fprintf(stderr, "%s: no saved correction\n", argv[1]);
    return 1;
  }
  const TCorrectionParams& params = *saved.Image();
  if (params.GammaOn || params.SuppressOn) {
    std::fprintf(stderr, "%s: gamma or suppression is on; the curves alone are not the run\n", argv[1]);
    return 1;
  }
  const TChannelCurves curves = ComposeCurves(params.CurveList);
  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out) return 1;
  std::fprintf(out, "P6\n256 1\n255\n");
  for (size_t v = 0; v < 256; ++v) {
    const unsigned char rgb[3] = {curves[2][v], curves[1][v], curves[0][v]};
    std::fwrite(rgb, 1, 3, out);
  }
  return std::fclose(out) == 0 ? 0 : 1;
}

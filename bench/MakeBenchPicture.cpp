// Writes the benchmark picture (6000 x 4000, photograph-like) as a BMP file,
// so that bench/ImagingCompare.sh can set other programs to the same work.
#include <cstdio>

#include "bench/BenchSupport.h"
#include "imaging/ImportExport.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.bmp\n", argv[0]);
    return 2;
  }
  TIpParams params;
  params.BlockSize = ipBlockSize;
  params.Flags = ipWriteFlags;
  params.FileName = argv[1];
  params.Memory = BenchPicture().Memory;
  return ipExportInd(&params) == ipOk ? 0 : 1;
}

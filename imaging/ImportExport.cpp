#include "imaging/ImportExport.h"

// Placeholder until the codecs land: every file counts as unrecognised.
int32_t ipImportInd(TIpParams* params) {
  if (!params || params->BlockSize != ipBlockSize) return ipBadParameters;
  return ipUnknownFormat;
}

int32_t ipExportInd(TIpParams* params) {
  if (!params || params->BlockSize != ipBlockSize) return ipBadParameters;
  return ipUnknownFormat;
}

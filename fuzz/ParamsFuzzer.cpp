// The saved-parameters file of tintora-cli apply against any bytes: it is
// either refused or read, and what is read writes and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/ParamsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMemoryStream stream(data, size);
  TSavedParameters saved;
  int operation = -1;
  if (ReadParams(stream, saved, operation) != TParamsResult::Ok) return 0;
  TMemoryStream out;
  if (WriteParams(out, saved, operation) != TParamsResult::Ok) std::abort();
  TMemoryStream again(out.Bytes());
  TSavedParameters reread;
  int operation2 = -1;
  if (ReadParams(again, reread, operation2) != TParamsResult::Ok || operation2 != operation) std::abort();
  TMemoryStream out2;
  WriteParams(out2, reread, operation2);
  if (out2.Bytes() != out.Bytes()) std::abort();
  return 0;
}

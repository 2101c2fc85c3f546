// Example files (".shw") against any bytes: a load either fails with its
// reason and keeps nothing, or reads back exactly what it writes; the
// initial state inside never fails to give a state.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "examples/InitialState.h"
#include "examples/ShowCom.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMemoryStream stream(data, size);
  TShowList show;
  if (!show.LoadFromStream(stream)) {
    if (show.LastError() == seNone || !show.IsEmpty() || !show.InitialState.empty()) std::abort();
    return 0;
  }
  TInitialState state;
  ReadInitialState(show.InitialState, state);
  TMemoryStream out;
  if (!show.SaveToStream(out)) std::abort();
  TMemoryStream back(out.Bytes());
  TShowList again;
  if (!again.LoadFromStream(back) || again.Count() != show.Count()) std::abort();
  TMemoryStream out2;
  if (!again.SaveToStream(out2) || out2.Bytes() != out.Bytes()) std::abort();
  return 0;
}

#include "imaging/ImagingLimits.h"

namespace imaging {

TLimits& Limits() {
  static TLimits limits;
  return limits;
}

}  // namespace imaging

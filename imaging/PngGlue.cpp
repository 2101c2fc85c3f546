/*
 * Routes libpng's errors and allocations into the caller's TPngState, whose address libpng keeps,
 * so the state must outlive the structs. An error jumps to the caller's setjmp point; a refused or
 * failed allocation first leaves its mark in the state.
 */
#include "imaging/PngGlue.h"

#include <cstdlib>

#include "imaging/ImagingLimits.h"

namespace imaging {

namespace {

TPngState& StateOf(png_const_structrp png) { return *static_cast<TPngState*>(png_get_mem_ptr(png)); }

[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

png_voidp Allocate(png_structp png, png_alloc_size_t size) {
  // Refused before malloc is tried, so a huge size claimed by a damaged file takes no memory.
  if (size > Limits().MaxLibraryAlloc) {
    StateOf(png).noMemory = true;
    return nullptr;
  }
  void* p = std::malloc(size);
  if (!p) StateOf(png).noMemory = true;
  return p;
}
void Free(png_structp, png_voidp p) { std::free(p); }

}  // namespace

TPngRead CreatePngRead(TPngState& state) {
  return TPngRead(
      png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning, &state, Allocate, Free));
}

TPngWrite CreatePngWrite(TPngState& state) {
  return TPngWrite(
      png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning, &state, Allocate, Free));
}

TPngInfo CreatePngInfo(png_struct* png) {
  return TPngInfo(png_create_info_struct(png), TPngInfoDeleter{png});
}

}  // namespace imaging

// The symbol that names this library's generation; see Generation.h.

#include "vcl/rtl/Generation.h"

extern "C" void VCL_GENERATION_SYMBOL() {}

#pragma once
// The host generation a program is compiled for, checked when it is compiled
// and when it is linked.
//
// The generation decides the shape of the library's classes, so a program
// compiled for one generation and run against the other library would call
// through the wrong slots. Every public header of the library includes this
// one: compiling without a valid VCL_GENERATION is an error, and every object
// file that includes a library header refers to a symbol that only the
// library of that generation defines, so linking against the other library
// (or linking a package with --no-undefined) fails with the symbol's name.

// The headers use C++20 (concepts and requires-clauses among others); a
// program may use any newer standard, so the pkg-config files state none
// and this check names the minimum instead.
#if __cplusplus < 202002L
#error "Quelt's headers need C++20 or newer: compile with -std=c++20 (or a later standard)"
#endif

#if !defined(VCL_GENERATION)
#error "VCL_GENERATION is not set: compile with -DVCL_GENERATION=4 for vcl40 or 3 for vcl30 (the vcl40/vcl30 CMake targets set it)"
#elif VCL_GENERATION != 3 && VCL_GENERATION != 4
#error "VCL_GENERATION must be 4 (vcl40) or 3 (vcl30)"
#endif

// The class library's pkg-config files name their generation this way too;
// Debian's pkg-config (pkgconf) reads a file's Conflicts only against what
// that file requires, so a compiler line made of both generations' files
// stops here instead.
#if defined(VCL_PKGCONFIG_GENERATION_4) && defined(VCL_PKGCONFIG_GENERATION_3)
#error "pkg-config was given files of both generations (vcl40, quelt4, ... and vcl30, quelt3, ...): a program is of one generation"
#endif

#include "vcl/rtl/Export.h"

#define VCL_GENERATION_SYMBOL_OF(generation) vcl_generation_##generation
#define VCL_GENERATION_SYMBOL_FOR(generation) VCL_GENERATION_SYMBOL_OF(generation)
// vcl_generation_4 or vcl_generation_3.
#define VCL_GENERATION_SYMBOL VCL_GENERATION_SYMBOL_FOR(VCL_GENERATION)

extern "C" QUELT_API void VCL_GENERATION_SYMBOL();

namespace vcl::generation_check {
/// Kept in every object file, unused or not, so that the reference reaches the
/// linker.
[[gnu::used]] static void (*const kLinkedGeneration)() = &VCL_GENERATION_SYMBOL;
}  // namespace vcl::generation_check

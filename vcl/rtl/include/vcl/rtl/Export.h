#pragma once
// What a library of the tree shows to the programs that link it.
//
// Every library is compiled with hidden visibility: a symbol leaves its
// shared object only when its declaration says so. The classes, functions and
// variables of the installed headers carry QUELT_API; everything else (the
// helpers of a .cpp file, the private headers, the instances of standard
// templates that a library happens to make) stays inside, so that the dynamic
// symbol table is the interface and nothing more.

/// Marks a class, function or variable of an installed header as part of its
/// library's interface: exported from the shared library that defines it and
/// seen as such by the programs that link it. On a class it exports the
/// class's out-of-line members, its virtual table and its type information
/// (members defined in the class body are inline and stay hidden in every
/// library). One macro serves every library, since an ELF symbol's visibility
/// is the same for its definition and its uses.
#if defined(__GNUC__) || defined(__clang__)
#define QUELT_API __attribute__((visibility("default")))
#else
#define QUELT_API
#endif

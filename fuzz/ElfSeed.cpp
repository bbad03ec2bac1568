// A shared library with dependencies, small enough to seed the ELF reader.

extern "C" int quelt_fuzz_elf_seed() { return 0; }

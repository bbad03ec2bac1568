#pragma once
// Copies of a built module file with one header field changed, standing in
// for a damaged or hostile package.

#include <cstdint>
#include <string>

namespace quelt::test {

enum class ModuleField {
    ProgramHeaderOffset,  // where the program header table starts
    DynamicSectionSize,   // the dynamic segment's size in the file
    StringTableSize,      // the dynamic string table's size (DT_STRSZ)
    FirstNeededName,      // the first DT_NEEDED entry's offset in the string table
};

// Writes a copy of the module at `source` to `target` with the field set to
// `value`; returns false when the source has no such field.
bool WritePatchedModule(const std::string& source, const std::string& target, ModuleField field, std::uint64_t value);

}  // namespace quelt::test

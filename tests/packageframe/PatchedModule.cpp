/*
 * Reads a whole 64-bit ELF module into memory, overwrites one field and writes the bytes to
 * another path. The field is reached by following the source's own offsets, from the ELF header to
 * the program headers and on to the dynamic entries, so the source has to be a well-formed module.
 * A lookup that finds nothing gives 0, which becomes a false result before the target is opened.
 */
#include "PatchedModule.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace quelt::test {
namespace {

// Copies the object out, since an offset in a byte string need not be aligned for T. The caller
// keeps offset plus the size of T within the string.
template <class T>
T Load(const std::string& bytes, std::uint64_t offset) {
    T object{};
    std::memcpy(&object, bytes.data() + offset, sizeof object);
    return object;
}

template <class T>
void Store(std::string& bytes, std::uint64_t offset, const T& object) {
    std::memcpy(bytes.data() + offset, &object, sizeof object);
}

// The file offset of the program header of the dynamic segment, or 0.
std::uint64_t DynamicHeaderAt(const std::string& bytes) {
    const auto header = Load<Elf64_Ehdr>(bytes, 0);
    for (std::uint64_t i = 0; i < header.e_phnum; ++i) {
        const std::uint64_t at = header.e_phoff + i * sizeof(Elf64_Phdr);
        if (Load<Elf64_Phdr>(bytes, at).p_type == PT_DYNAMIC) return at;
    }
    // 0 can stand for "absent" because the ELF header occupies that offset.
    return 0;
}

// The file offset of the first dynamic entry with the tag, or 0.
std::uint64_t DynamicEntryAt(const std::string& bytes, std::int64_t tag) {
    const std::uint64_t headerAt = DynamicHeaderAt(bytes);
    if (headerAt == 0) return 0;
    const auto segment = Load<Elf64_Phdr>(bytes, headerAt);
    // An entry must fit whole: with 16-byte entries and a segment of 40 bytes, those at 0 and 16
    // are read and the last 8 bytes are left alone.
    for (std::uint64_t at = segment.p_offset; at + sizeof(Elf64_Dyn) <= segment.p_offset + segment.p_filesz;
         at += sizeof(Elf64_Dyn)) {
        const auto entry = Load<Elf64_Dyn>(bytes, at);
        if (entry.d_tag == DT_NULL) break;
        if (entry.d_tag == tag) return at;
    }
    return 0;
}

bool Patch(std::string& bytes, ModuleField field, std::uint64_t value) {
    switch (field) {
        case ModuleField::ProgramHeaderOffset: {
            auto header = Load<Elf64_Ehdr>(bytes, 0);
            header.e_phoff = value;
            Store(bytes, 0, header);
            return true;
        }
        case ModuleField::DynamicSectionSize: {
            const std::uint64_t at = DynamicHeaderAt(bytes);
            if (at == 0) return false;
            auto segment = Load<Elf64_Phdr>(bytes, at);
            // The entries themselves stay as they were; just the size claimed for them changes.
            segment.p_filesz = value;
            Store(bytes, at, segment);
            return true;
        }
        case ModuleField::StringTableSize:
        case ModuleField::FirstNeededName: {
            const std::uint64_t at = DynamicEntryAt(bytes, field == ModuleField::StringTableSize ? DT_STRSZ : DT_NEEDED);
            if (at == 0) return false;
            auto entry = Load<Elf64_Dyn>(bytes, at);
            // Both tags keep their number in d_val: a size for DT_STRSZ, an offset into the string
            // table for DT_NEEDED.
            entry.d_un.d_val = value;
            Store(bytes, at, entry);
            return true;
        }
    }
    return false;
}

}  // namespace

bool WritePatchedModule(const std::string& source, const std::string& target, ModuleField field, std::uint64_t value) {
    std::ifstream in(source, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size test comes first because Patch loads a full ELF header from offset 0. A source that
    // cannot be opened yields no bytes and is turned away here too.
    if (bytes.size() < sizeof(Elf64_Ehdr) || !Patch(bytes, field, value)) return false;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace quelt::test

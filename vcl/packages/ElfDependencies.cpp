#include "ElfDependencies.h"

#include <elf.h>

#include <cstring>
#include <fstream>

namespace vcl {
namespace {

// Reads `count` objects at `offset`, or fails when they lie beyond the file.
template <class T>
bool ReadAt(std::ifstream& file, std::uint64_t fileSize, std::uint64_t offset, T* out, std::uint64_t count = 1) {
    std::uint64_t bytes = sizeof(T) * count;
    if (count > fileSize / sizeof(T) || offset > fileSize || bytes > fileSize - offset) return false;
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(bytes));
    return static_cast<bool>(file);
}

// The file offset of a virtual address, through the loadable segments.
std::optional<std::uint64_t> FileOffset(const std::vector<Elf64_Phdr>& segments, std::uint64_t address) {
    for (const Elf64_Phdr& segment : segments) {
        if (segment.p_type != PT_LOAD) continue;
        if (address >= segment.p_vaddr && address - segment.p_vaddr < segment.p_filesz)
            return segment.p_offset + (address - segment.p_vaddr);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::string>> NeededLibraries(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    const auto fileSize = static_cast<std::uint64_t>(file.tellg());

    Elf64_Ehdr header{};
    if (!ReadAt(file, fileSize, 0, &header)) return std::nullopt;
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_type != ET_DYN || header.e_phentsize != sizeof(Elf64_Phdr))
        return std::nullopt;

    std::vector<Elf64_Phdr> segments(header.e_phnum);
    if (!segments.empty() && !ReadAt(file, fileSize, header.e_phoff, segments.data(), segments.size()))
        return std::nullopt;

    const Elf64_Phdr* dynamicSegment = nullptr;
    for (const Elf64_Phdr& segment : segments)
        if (segment.p_type == PT_DYNAMIC) dynamicSegment = &segment;
    if (!dynamicSegment) return std::nullopt;
    std::vector<Elf64_Dyn> entries(dynamicSegment->p_filesz / sizeof(Elf64_Dyn));
    if (!ReadAt(file, fileSize, dynamicSegment->p_offset, entries.data(), entries.size())) return std::nullopt;

    std::uint64_t stringTableAddress = 0;
    std::uint64_t stringTableSize = 0;
    std::vector<std::uint64_t> neededOffsets;
    for (const Elf64_Dyn& entry : entries) {
        if (entry.d_tag == DT_NULL) break;
        if (entry.d_tag == DT_STRTAB) stringTableAddress = entry.d_un.d_ptr;
        if (entry.d_tag == DT_STRSZ) stringTableSize = entry.d_un.d_val;
        if (entry.d_tag == DT_NEEDED) neededOffsets.push_back(entry.d_un.d_val);
    }
    auto stringTableOffset = FileOffset(segments, stringTableAddress);
    if (!stringTableOffset || stringTableSize == 0) return std::nullopt;
    std::string strings(stringTableSize, '\0');
    if (!ReadAt(file, fileSize, *stringTableOffset, strings.data(), strings.size())) return std::nullopt;

    std::vector<std::string> needed;
    for (std::uint64_t offset : neededOffsets) {
        if (offset >= strings.size()) return std::nullopt;
        needed.emplace_back(strings.c_str() + offset);  // the table ends in a zero
    }
    return needed;
}

}  // namespace vcl

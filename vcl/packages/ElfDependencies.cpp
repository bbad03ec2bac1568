/*
 * Pulls the DT_NEEDED names out of an ELF file by plain reads, without loading it. NeededLibraries
 * goes from the file header to the program headers, on to the dynamic section, and from there to
 * the string table into which the names are offsets. ModuleFile does the reading and compares each
 * range with the file size first. A file of another kind, or one with no dynamic section, gives
 * nullopt; one of the right kind whose tables do not fit raises EModuleFileError.
 */
#include "ElfDependencies.h"

#include <elf.h>

#include <cstring>
#include <fstream>

namespace vcl {
namespace {

// A module file read by offset. Every read is checked against the file's
// size before anything is allocated for it, so a header that claims more
// than the file holds costs nothing but the refusal.
class ModuleFile {
public:
    // Opening at the end lets tellg give the size. Read seeks before it reads, so the starting
    // position does not matter.
    explicit ModuleFile(const std::string& path) : file_(path, std::ios::binary | std::ios::ate) {
        if (file_) size_ = static_cast<std::uint64_t>(file_.tellg());
    }

    bool IsOpen() const { return static_cast<bool>(file_); }
    std::uint64_t Size() const { return size_; }

    // Whether `count` objects of `size` bytes at `offset` lie within the file.
    bool Holds(std::uint64_t offset, std::uint64_t count, std::uint64_t size) const {
        // Dividing the space left, rather than multiplying count by size, keeps huge header values
        // from wrapping round. In a file of 1000 bytes, offset 900 leaves 100, so one 56-byte
        // program header fits and two do not. The offset test must come first, or the subtraction
        // could wrap; size must not be zero.
        return offset <= size_ && count <= (size_ - offset) / size;
    }

    // `count` objects at `offset`; raises, naming `what`, when they do not lie
    // within the file.
    template <class T>
    std::vector<T> ReadArray(std::uint64_t offset, std::uint64_t count, const char* what) {
        Require(offset, count, sizeof(T), what);
        std::vector<T> objects(count);
        Read(offset, objects.data(), count * sizeof(T), what);
        return objects;
    }

    std::string ReadBytes(std::uint64_t offset, std::uint64_t count, const char* what) {
        Require(offset, count, 1, what);
        std::string bytes(count, '\0');
        Read(offset, bytes.data(), count, what);
        return bytes;
    }

private:
    void Require(std::uint64_t offset, std::uint64_t count, std::uint64_t size, const char* what) const {
        if (!Holds(offset, count, size))
            throw EModuleFileError(std::string(what) + " (" + std::to_string(count * size) + " bytes at offset " +
                                   std::to_string(offset) + ") lies beyond the end of the file (" +
                                   std::to_string(size_) + " bytes)");
    }

    void Read(std::uint64_t offset, void* out, std::uint64_t bytes, const char* what) {
        file_.seekg(static_cast<std::streamoff>(offset));
        file_.read(static_cast<char*>(out), static_cast<std::streamsize>(bytes));
        // A short read fails the stream too, so a file that shrank after its size was taken ends
        // here.
        if (!file_) throw EModuleFileError(std::string("cannot read ") + what);
    }

    std::ifstream file_;
    std::uint64_t size_ = 0;
};

// The headers are read as raw bytes into host structs, so class and byte order must match before
// the other fields mean anything. Position-independent executables are ET_DYN as well and pass.
bool IsOwnKindOfSharedObject(const Elf64_Ehdr& header) {
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == ELFCLASS64 &&
           header.e_ident[EI_DATA] == ELFDATA2LSB && header.e_type == ET_DYN;
}

// Where `size` bytes at a virtual address lie in the file, through the
// loadable segment that holds all of them.
std::optional<std::uint64_t> FileOffset(const std::vector<Elf64_Phdr>& segments, std::uint64_t address,
                                        std::uint64_t size) {
    for (const Elf64_Phdr& segment : segments) {
        if (segment.p_type != PT_LOAD || address < segment.p_vaddr) continue;
        const std::uint64_t within = address - segment.p_vaddr;
        // The bound is p_filesz because the memory-only tail of a segment has no bytes in the
        // file. With p_vaddr 0x1000, p_offset 0x200 and p_filesz 0x300, address 0x1100 is 0x100
        // into the segment: up to 0x200 bytes can be read there, from file offset 0x300.
        if (within < segment.p_filesz && size <= segment.p_filesz - within) return segment.p_offset + within;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::string>> NeededLibraries(const std::string& path) {
    ModuleFile file(path);
    // A file too short for the header counts as another kind of file; without this test ReadArray
    // would raise for it.
    if (!file.IsOpen() || !file.Holds(0, 1, sizeof(Elf64_Ehdr))) return std::nullopt;
    const Elf64_Ehdr header = file.ReadArray<Elf64_Ehdr>(0, 1, "the file header")[0];
    if (!IsOwnKindOfSharedObject(header)) return std::nullopt;
    if (header.e_phentsize != sizeof(Elf64_Phdr))
        throw EModuleFileError("its program headers are " + std::to_string(header.e_phentsize) + " bytes each, not " +
                               std::to_string(sizeof(Elf64_Phdr)));

    const auto segments = file.ReadArray<Elf64_Phdr>(header.e_phoff, header.e_phnum, "its program header table");
    const Elf64_Phdr* dynamicSegment = nullptr;
    for (const Elf64_Phdr& segment : segments)
        if (segment.p_type == PT_DYNAMIC) dynamicSegment = &segment;
    if (!dynamicSegment) return std::nullopt;
    const auto entries = file.ReadArray<Elf64_Dyn>(
        dynamicSegment->p_offset, dynamicSegment->p_filesz / sizeof(Elf64_Dyn), "its dynamic section");

    std::uint64_t stringTableAddress = 0;
    std::uint64_t stringTableSize = 0;
    std::vector<std::uint64_t> neededOffsets;
    // The string table entries may come after the names that need them, so the loop only collects
    // offsets and the names are resolved later.
    for (const Elf64_Dyn& entry : entries) {
        if (entry.d_tag == DT_NULL) break;
        if (entry.d_tag == DT_STRTAB) stringTableAddress = entry.d_un.d_ptr;
        if (entry.d_tag == DT_STRSZ) stringTableSize = entry.d_un.d_val;
        if (entry.d_tag == DT_NEEDED) neededOffsets.push_back(entry.d_un.d_val);
    }
    if (stringTableSize == 0) return std::nullopt;
    // DT_STRTAB holds a virtual address, not a file offset, hence the translation through the
    // segments.
    auto stringTableOffset = FileOffset(segments, stringTableAddress, stringTableSize);
    if (!stringTableOffset)
        throw EModuleFileError("its dynamic string table (" + std::to_string(stringTableSize) +
                               " bytes) lies outside the file's loadable segments");
    const std::string strings = file.ReadBytes(*stringTableOffset, stringTableSize, "its dynamic string table");

    std::vector<std::string> needed;
    for (std::uint64_t offset : neededOffsets) {
        if (offset >= strings.size())
            throw EModuleFileError("a library name lies beyond the end of its dynamic string table");
        needed.emplace_back(strings.c_str() + offset);  // std::string ends in a zero
    }
    return needed;
}

}  // namespace vcl

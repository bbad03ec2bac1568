// A resource module with a description of its own, standing in for a
// translation of the package's resources.

#include <array>
#include <cstdint>

#include "vcl/packages/Resources.h"

namespace {
// "Dateneingabe" as zero-terminated UTF-16LE.
constexpr std::array<std::uint8_t, 26> kDescription{'D', 0,   'a', 0,   't', 0,   'e', 0,   'n', 0,   'e', 0, 'i',
                                                    0,   'n', 0,   'g', 0,   'a', 0,   'b', 0,   'e', 0,   0, 0};
const vcl::ResourceEntry kEntries[] = {{vcl::ResourceType::RCData, "DESCRIPTION", kDescription}};
const vcl::ResourceTable kTable{kEntries};
}  // namespace

extern "C" QUELT_API const vcl::ResourceTable* vclModuleResources() { return &kTable; }

// The package-information and package-options readers take bytes from a
// module the host has not vetted: they either refuse with their own error or
// give a record that writes back to bytes reading as the same record.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "vcl/packages/PackageInfo.h"

namespace {

template <class Decode, class Encode>
void CheckReader(std::span<const std::uint8_t> bytes, Decode decode, Encode encode) {
    try {
        auto record = decode(bytes);
        if (decode(encode(record)) != record) std::abort();
    } catch (const vcl::EPackageInfoError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    CheckReader(bytes, vcl::DecodePackageInfo, vcl::EncodePackageInfo);
    CheckReader(bytes, vcl::DecodePackageOptions, vcl::EncodePackageOptions);
    return 0;
}

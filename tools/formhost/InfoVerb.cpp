// info: what a package says about itself, and the resources it carries.

#include <cstdio>
#include <iostream>
#include <utility>

#include "HostVerbs.h"
#include "Utf16Text.h"
#include "HostPackages.h"

namespace formhost {
namespace {
namespace Flags = vcl::PackageFlags;

constexpr std::string_view kPackageInfoName = "PACKAGEINFO";
constexpr std::string_view kPackageOptionsName = "PACKAGEOPTIONS";
constexpr std::string_view kDescriptionName = "DESCRIPTION";
constexpr int kLabelWidth = 16;

std::string Hex(std::uint32_t value) {
    char text[16];
    // Always at least eight digits, so 31 prints as 0x0000001F; its ten characters and the
    // terminator fit the buffer.
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

void Field(std::string_view label, const std::string& value) {
    std::string padded(label);
    // Pads the label to the column width, so "flags" gets eleven spaces. It would also cut a label
    // longer than 16 characters, and an empty label leaves the column blank for continuation
    // lines.
    padded.resize(static_cast<std::size_t>(kLabelWidth), ' ');
    std::cout << padded << value << '\n';
}

std::string YesNo(bool value) { return value ? "yes" : "no"; }

std::string ModuleType(std::uint32_t flags) {
    // The masked bits form one value to compare as a whole, not flags to test one by one; an
    // unknown value is shown in hex.
    std::uint32_t type = flags & Flags::ModuleTypeMask;
    return type == Flags::ModuleTypePackage ? "package" : "other (" + Hex(type) + ")";
}

std::string Producer(std::uint32_t flags) {
    std::uint32_t producer = flags & Flags::ProducerMask;
    if (producer == Flags::ProducerGeneration4) return "generation 4";
    if (producer == Flags::ProducerGeneration3) return "generation 3";
    return "unknown (" + Hex(producer) + ")";
}

std::string UnitFlagsText(std::uint8_t flags) {
    std::string text;
    // Puts the comma only between parts, as in "main unit, package unit".
    auto add = [&](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    if (flags & vcl::UnitFlags::MainUnit) add("main unit");
    if (flags & vcl::UnitFlags::PackageUnit) add("package unit");
    // Bits without a name here are reported together as one hex number. A unit with no bits set
    // gives an empty text, and PrintPackage then leaves out the parentheses.
    std::uint8_t other = flags & static_cast<std::uint8_t>(~(vcl::UnitFlags::MainUnit | vcl::UnitFlags::PackageUnit));
    if (other) add("flags " + Hex(other));
    return text;
}

// The package's own name is that of the unit marked as its main unit.
std::string PackageName(const vcl::PackageInfo& info) {
    // The first marked unit wins if several carry the flag.
    for (const vcl::ContainedUnit& unit : info.containedUnits)
        if (unit.flags & vcl::UnitFlags::MainUnit) return unit.name;
    return "(no main unit)";
}

using Resource = std::optional<std::span<const std::uint8_t>>;

std::string Description(const vcl::ResourceTable& resources) {
    // The first resource found decides: a DESCRIPTION that is present but empty is returned as it
    // is, without a look at the package options.
    if (Resource text = vcl::FindResource(resources, vcl::ResourceType::RCData, kDescriptionName))
        return Utf16LeToUtf8(*text);
    if (Resource options = vcl::FindResource(resources, vcl::ResourceType::RCData, kPackageOptionsName))
        return vcl::DecodePackageOptions(*options).description;
    return {};
}

void PrintPackage(const vcl::LoadedPackage& package) {
    // May be null. In that case infoData stays empty and the throw below comes before the table is
    // dereferenced.
    const vcl::ResourceTable* resources = package.Module().resources;
    Resource infoData =
        resources ? vcl::FindResource(*resources, vcl::ResourceType::RCData, kPackageInfoName) : std::nullopt;
    // The loader has read this record already; it loads no package without.
    if (!infoData) throw vcl::EPackageError(package.Path() + ": no package information");
    // Decoded before the first field is printed, so a failure here leaves no partial report on the
    // standard output.
    const vcl::PackageInfo info = vcl::DecodePackageInfo(*infoData);

    Field("package", PackageName(info) + " (" + package.Path() + ")");
    std::string description = Description(*resources);
    Field("description", description.empty() ? "(none)" : description);
    Field("flags", Hex(info.flags));
    Field("  module", ModuleType(info.flags));
    Field("  producer", Producer(info.flags));
    Field("  design-only", YesNo(info.flags & Flags::DesignOnly));
    Field("  run-only", YesNo(info.flags & Flags::RunOnly));
    Field("  never-build", YesNo(info.flags & Flags::NeverBuild));
    std::string_view label = "requires";
    // std::exchange hands out the label once and leaves an empty one, so only the first name
    // carries "requires" and the rest line up beneath it. An empty list prints nothing, and the
    // label is set anew for the next section.
    for (const std::string& name : info.requiredPackages) Field(std::exchange(label, ""), name);
    label = "contains";
    for (const vcl::ContainedUnit& unit : info.containedUnits) {
        std::string flags = UnitFlagsText(unit.flags);
        Field(std::exchange(label, ""), unit.name + (flags.empty() ? "" : " (" + flags + ")"));
    }
    label = "resources";
    for (const vcl::ResourceEntry& entry : resources->entries)
        Field(std::exchange(label, ""), std::string(entry.type) + " " + std::string(entry.name) + " " +
                                            std::to_string(entry.data.size()) + " bytes");
}
}  // namespace

int RunInfoCommand(const Invocation& invocation) {
    if (!invocation.words.operands.empty()) throw UsageError("info takes no arguments");
    const HostPackages packages(invocation.packagePaths, false);
    // Each package, in the order given, a blank line between two.
    for (const auto& package : packages.Loaded()) {
        if (package != packages.Loaded().front()) std::cout << '\n';
        try {
            PrintPackage(*package);
        } catch (const vcl::EPackageInfoError& error) {
            Complain(invocation.program) << package->Path() << ": " << error.Message() << '\n';
            return kExitRefused;
        }
    }
    return kExitDone;
}

}  // namespace formhost

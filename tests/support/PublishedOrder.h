#pragma once
// The published properties of TQueltDataEntry in the host's property order:
// the inherited ones, with Style and Text in their inherited places, then the
// control's own, and the colour properties in the current build only.

#include <string>
#include <vector>

namespace quelt::testing {

inline std::vector<std::string> ExpectedPublishedOrder() {
    // clang-format off
    std::vector<std::string> names{
        "Name", "Left", "Top", "Width", "Height", "TabOrder", "TabStop",
        "Style", "Color", "Enabled", "Text", "OnChange", "OnEnter", "OnExit", "Items",
        "DataType", "Max", "Min", "CheckMax", "CheckMin", "Output",
        "OnStyleChanged", "OnDataTypeChanged", "OnExceededBounds", "OnExceedingBounds"};
    // clang-format on
#if VCL_GENERATION >= 4
    for (const char* colour : {"ChangeDisabledColor", "DisabledColor", "EnabledColor"}) names.emplace_back(colour);
#endif
    return names;
}

}  // namespace quelt::testing

// The form reader takes any file a user names. A malformed form is refused
// with an error that names the file and line, and leaves nothing of itself
// in the form it was read into; a form that reads writes back to a text
// that reads again to the same text.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "FormFuzzing.h"
#include "PackageEntry.h"

namespace {

constexpr const char* kFileName = "fuzz.qfm";
using quelt::fuzz::FormPtr;
using quelt::fuzz::NewForm;
using quelt::fuzz::Written;

// Reads the text into the form; false when it was refused.
bool ReadInto(std::string_view text, vcl::TForm& form) {
    const std::string before = Written(form);
    try {
        auto document = vcl::forms::ParseForm(text, kFileName);
        vcl::forms::ReadComponents(
            document, form, [&form](const std::string& name) { return form.FindMethod(name); }, kFileName);
        return true;
    } catch (const vcl::forms::EFormError& error) {
        if (!quelt::fuzz::NamesFileAndLine(error.Message(), kFileName)) std::abort();
    } catch (const vcl::Exception&) {
        // Raised by a component's own rules (its Loaded, say); still refused.
    }
    if (!form.Components().empty()) std::abort();
    if (Written(form) != before) std::abort();
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quelt::package::Register();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FormPtr form = NewForm();
    if (!ReadInto(text, *form)) return 0;

    const std::string written = Written(*form);
    FormPtr again = NewForm();
    if (!ReadInto(written, *again)) std::abort();
    if (Written(*again) != written) std::abort();
    return 0;
}

#pragma once
// What the fuzz targets that read form files share: the check that a refusal
// names the file and line, and forms made, freed and written.

#include <memory>
#include <string>

#include "vcl/classes/FormStreaming.h"
#include "vcl/classes/FormText.h"
#include "vcl/controls/Form.h"

namespace quelt::fuzz {

// "FILE:LINE: what", LINE being digits.
inline bool NamesFileAndLine(const std::string& message, const std::string& fileName) {
    const std::string prefix = fileName + ":";
    if (message.rfind(prefix, 0) != 0) return false;
    std::size_t i = prefix.size();
    const std::size_t digitsStart = i;
    while (i < message.size() && message[i] >= '0' && message[i] <= '9') ++i;
    return i > digitsStart && i < message.size() && message[i] == ':';
}

struct FormDeleter {
    void operator()(vcl::TForm* form) const { delete form; }
};
using FormPtr = std::unique_ptr<vcl::TForm, FormDeleter>;

inline FormPtr NewForm() { return FormPtr(vcl::New<vcl::TForm>(nullptr)); }

inline std::string Written(const vcl::TForm& form) {
    return vcl::forms::WriteForm(vcl::forms::WriteComponents(form));
}

}  // namespace quelt::fuzz

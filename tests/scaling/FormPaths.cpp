// The class library's paths: reading, writing and freeing the controls of a
// form. Combo boxes, a class of the class library itself, keep the work per
// control small, so that a part that grows with the square of the controls
// shows at a small number of them.

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "Paths.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormStreaming.h"
#include "vcl/controls/ButtonControls.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Form.h"

namespace scaling {
namespace {

constexpr const char* kFileName = "scaling.qfm";
constexpr const char* kControlClass = "TComboBox";

const vcl::forms::MethodLookup kNoMethods = [](const std::string&) { return std::nullopt; };

std::unique_ptr<vcl::TForm> FormRead(const vcl::forms::FormObject& document) {
    vcl::RegisterClass<vcl::TComboBox>();
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    vcl::forms::ReadComponents(document, *form, kNoMethods, kFileName);
    return form;
}

Cost Read(int n, bool reversedTabOrder) {
    const std::string text = FormText(kControlClass, n, reversedTabOrder);
    std::unique_ptr<vcl::TForm> form;
    const Cost cost = Measured([&] { form = FormRead(vcl::forms::ParseForm(text, kFileName)); });
    Expect(form->Components().size() == static_cast<std::size_t>(n), "the form read lacks controls");
    return cost;
}

Cost Write(int n, bool reversedTabOrder) {
    const std::unique_ptr<vcl::TForm> form =
        FormRead(vcl::forms::ParseForm(FormText(kControlClass, n, reversedTabOrder), kFileName));
    std::string written;
    const Cost cost = Measured([&] { written = vcl::forms::WriteForm(vcl::forms::WriteComponents(*form)); });
    Expect(written.find("Box" + std::to_string(n) + ":") != std::string::npos, "the form written lacks controls");
    return cost;
}

// The controls sit in the form as they do in a form read from a file; check
// boxes, the smallest windowed controls, keep the memory of 10 N small.
template <class Order>
Cost Free(int n, Order order) {
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    std::vector<vcl::TCheckBox*> boxes(static_cast<std::size_t>(n));
    for (auto& box : boxes) {
        box = vcl::New<vcl::TCheckBox>(form.get());
        box->SetParent(form.get());
    }
    const Cost cost = Measured([&] { order(boxes, [](vcl::TCheckBox* box) { box->Release(); }); });
    Expect(form->Controls().empty() && form->Components().empty(), "freed controls stayed in the form");
    return cost;
}

}  // namespace

Cost ReadForm(int n) { return Read(n, false); }
Cost ReadFormWithStoredTabOrders(int n) { return Read(n, true); }
Cost WriteForm(int n) { return Write(n, false); }
Cost WriteFormWithStoredTabOrders(int n) { return Write(n, true); }

Cost FreeOldestFirst(int n) {
    return Free(n, [](auto& boxes, auto release) { std::for_each(boxes.begin(), boxes.end(), release); });
}

Cost FreeNewestFirst(int n) {
    return Free(n, [](auto& boxes, auto release) { std::for_each(boxes.rbegin(), boxes.rend(), release); });
}

}  // namespace scaling

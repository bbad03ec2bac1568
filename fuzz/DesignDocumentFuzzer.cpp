// The designer's document under any sequence of edits: placing, pasting any
// text, renaming, setting properties and events, moving, deleting, undoing,
// redoing, and saving and reading back. Only vcl::Exception leaves an edit,
// and an edit that raises leaves the form's text and revision as they were;
// a saved text reads back and writes the same text again; undoing every step
// gives the text the document started with.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DesignDocument.h"
#include "PackageEntry.h"
#include "quelt/hostshared/FormFiles.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/packages/StandardPalette.h"

namespace {
using formdesigner::DesignDocument;

// The input read byte by byte; past its end every byte is 0.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool AtEnd() const { return at_ >= size_; }
    std::uint8_t Next() { return AtEnd() ? 0 : data_[at_++]; }
    std::size_t Below(std::size_t count) { return count == 0 ? 0 : Next() % count; }
    std::int32_t Coordinate() { return static_cast<std::int32_t>(Next()) * 4 - 64; }
    // A text of up to 255 bytes taken from the input as it is.
    std::string Text() {
        const std::size_t length = std::min<std::size_t>(Next(), size_ - std::min(at_, size_));
        std::string text(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Names and values that reach the edge cases: reals as names, other events'
// methods, names taken, names that are no identifiers.
const std::vector<std::string> kNames{"", "A", "Box", "NaN", "Inf", "Form1", "TraceOnClick", "TraceOnExit",
                                      "TraceOnChange", "Own", "x y", "2x", "Panel1", "QueltDataEntry1"};

template <class T>
T* Pick(Bytes& bytes, const std::vector<T*>& among) {
    return among.empty() ? nullptr : among[bytes.Below(among.size())];
}

std::vector<vcl::TComponent*> Components(const DesignDocument& document) {
    std::vector<vcl::TComponent*> all{&document.Form()};
    const std::vector<vcl::TComponent*>& owned = document.Form().Components();
    all.insert(all.end(), owned.begin(), owned.end());
    return all;
}

std::vector<vcl::TWinControl*> Containers(const DesignDocument& document) {
    std::vector<vcl::TWinControl*> windowed;
    for (vcl::TComponent* component : Components(document))
        if (auto* container = dynamic_cast<vcl::TWinControl*>(component)) windowed.push_back(container);
    return windowed;
}

std::vector<vcl::TControl*> Controls(const DesignDocument& document) {
    std::vector<vcl::TControl*> controls;
    for (vcl::TComponent* component : document.Form().Components())
        if (auto* control = dynamic_cast<vcl::TControl*>(component)) controls.push_back(control);
    return controls;
}

vcl::PropertyValue ValueFor(const vcl::PropertyInfo& property, Bytes& bytes, const DesignDocument& document) {
    switch (property.Kind()) {
        case vcl::PropertyKind::Integer:
        case vcl::PropertyKind::Enumeration:
        case vcl::PropertyKind::Color: return static_cast<std::int64_t>(static_cast<std::int8_t>(bytes.Next())) * 37;
        case vcl::PropertyKind::Real: return static_cast<vcl::Extended>(static_cast<std::int8_t>(bytes.Next())) / 3;
        case vcl::PropertyKind::Boolean: return (bytes.Next() & 1) != 0;
        case vcl::PropertyKind::Text: return bytes.Next() & 1 ? bytes.Text() : kNames[bytes.Below(kNames.size())];
        case vcl::PropertyKind::TextList: return vcl::StringList(std::vector<vcl::String>{bytes.Text()});
        case vcl::PropertyKind::Component: return Pick(bytes, Components(document));
        case vcl::PropertyKind::Event: break;
    }
    return vcl::TNotifyEvent{};
}

const vcl::PropertyInfo* PropertyOf(vcl::TComponent& component, Bytes& bytes, bool event) {
    std::vector<const vcl::PropertyInfo*> fitting;
    for (const vcl::PropertyInfo* property : component.PublishedProperties())
        if ((property->Kind() == vcl::PropertyKind::Event) == event && !property->ReadOnly()) fitting.push_back(property);
    return fitting.empty() ? nullptr : fitting[bytes.Below(fitting.size())];
}

// A saved text reads back, as the designer reads files, to a form that
// writes the same text.
void CheckReadsBack(const std::string& text) {
    const hostshared::FormReading designed{
        .designing = true, .offerMethods = [](vcl::TForm& form) { hostshared::OfferTracingMethods(form); }};
    try {
        std::unique_ptr<vcl::TForm> read = hostshared::FormFromText(text, "saved", designed);
        if (hostshared::FormFileText(*read) != text) std::abort();
    } catch (const vcl::Exception& error) {
        // Told with the text, so that a finding says what did not read.
        std::fprintf(stderr, "the saved text does not read back: %s\n%s", error.Message().c_str(), text.c_str());
        std::abort();
    }
}

// One edit chosen by the input.
void Edit(DesignDocument& document, Bytes& bytes, const std::vector<std::string>& classes) {
    switch (bytes.Below(12)) {
        case 0:
            document.Place(classes[bytes.Below(classes.size())], bytes.Coordinate(), bytes.Coordinate(),
                           Pick(bytes, Containers(document)));
            break;
        case 1: {
            const bool leavingOut = bytes.Next() & 1;
            document.Paste(bytes.Text(), document.PasteTarget(), leavingOut);
            break;
        }
        case 2:
            if (vcl::TComponent* component = Pick(bytes, Components(document)))
                document.SetProperty(*component, *component->FindProperty("Name"), kNames[bytes.Below(kNames.size())]);
            break;
        case 3:
            if (vcl::TComponent* component = Pick(bytes, Components(document)))
                if (const vcl::PropertyInfo* property = PropertyOf(*component, bytes, false))
                    document.SetProperty(*component, *property, ValueFor(*property, bytes, document));
            break;
        case 4:
            if (vcl::TComponent* component = Pick(bytes, Components(document)))
                if (const vcl::PropertyInfo* event = PropertyOf(*component, bytes, true))
                    document.SetEvent(*component, *event, kNames[bytes.Below(kNames.size())]);
            break;
        case 5:
            if (vcl::TControl* control = Pick(bytes, Controls(document)))
                if (vcl::TWinControl* parent = Pick(bytes, Containers(document)))
                    document.MoveInto(*control, *parent,
                                      {bytes.Coordinate(), bytes.Coordinate(), bytes.Next(), bytes.Next()});
            break;
        case 6:
            if (vcl::TControl* control = Pick(bytes, Controls(document)))
                document.SetBounds(*control, {bytes.Coordinate(), bytes.Coordinate(), bytes.Next(), bytes.Next()});
            break;
        case 7:
            if (vcl::TComponent* component = Pick(bytes, Components(document))) document.Delete(*component);
            break;
        case 8: document.Undo(); break;
        case 9: document.Redo(); break;
        case 10: document.Select(Pick(bytes, Components(document))); break;
        case 11: CheckReadsBack(document.Text()); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vcl::RegisterStandardPalette();
    quelt::package::Register();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> classes = vcl::RegisteredClassNames();
    Bytes bytes(data, size);
    DesignDocument document;
    const std::string start = document.Text();
    constexpr int kMostEdits = 64;
    for (int edits = 0; edits < kMostEdits && !bytes.AtEnd(); ++edits) {
        const std::string before = document.Text();
        const std::uint64_t revision = document.Revision();
        try {
            Edit(document, bytes, classes);
        } catch (const vcl::Exception&) {
            // Refused whole.
            if (document.Text() != before || document.Revision() != revision) std::abort();
        }
    }
    CheckReadsBack(document.Text());
    while (document.CanUndo()) document.Undo();
    if (document.Text() != start) std::abort();
    return 0;
}

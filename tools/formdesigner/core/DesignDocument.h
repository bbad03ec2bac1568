#pragma once
// The form being designed: the form object in the designing state, the
// file it came from, whether it holds unsaved changes, and the edits that
// can be undone.
//
// Every edit goes through here, so that each one is undoable and marks the
// form as changed. The form object is replaced as a whole when a file is
// opened or an edit is undone or redone; whoever shows the form hears of it
// before and after, and finds its components again by name.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SnapshotHistory.h"
#include "quelt/hostshared/FormFiles.h"
#include "vcl/controls/Control.h"
#include "vcl/controls/Form.h"

namespace formdesigner {

struct Bounds {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const Bounds&) const = default;
};
Bounds BoundsOf(const vcl::TControl& control);

class DesignDocument {
public:
    DesignDocument();
    ~DesignDocument();
    DesignDocument(const DesignDocument&) = delete;
    DesignDocument& operator=(const DesignDocument&) = delete;

    vcl::TForm& Form() const { return *form_; }
    // The form's stored text, as Save writes it.
    std::string Text() const;
    // Empty for a form never saved.
    const std::string& Path() const { return path_; }
    bool Modified() const { return Text() != savedText_; }

    // The methods of the form that events may name: one per event that the
    // registered classes publish.
    std::vector<std::string> MethodNames() const;

    struct Listener {
        std::function<void()> beforeReplace;  // the old form is still there
        std::function<void()> afterReplace;
    };
    void SetListener(Listener listener) { listener_ = std::move(listener); }

    // Files. Open and SaveAs raise vcl::Exception and leave the document as
    // it was; the history of edits starts afresh with a file.
    void New();
    void Open(const std::string& path);
    void Save() { SaveAs(path_); }
    void SaveAs(const std::string& path);

    // Edits.
    // Creates a component of the class on the form, named after its class,
    // at the point; raises what the class registry or the class raises.
    vcl::TComponent& Place(const std::string& className, std::int32_t left, std::int32_t top);
    void SetBounds(vcl::TControl& control, const Bounds& bounds);
    void Delete(vcl::TComponent& component);
    // The setter's error message when it raised (the component keeps what
    // the setter left), else nothing.
    std::optional<std::string> SetProperty(vcl::TComponent& component, const vcl::PropertyInfo& property,
                                           const vcl::PropertyValue& value);
    // The event names a method of the form, or none for an empty name.
    std::optional<std::string> SetEvent(vcl::TComponent& component, const vcl::PropertyInfo& event,
                                        const std::string& methodName);

    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    void Undo();
    void Redo();
    // After a package goes, the history may name its classes.
    void ForgetHistory() { history_.Clear(); }

private:
    // Runs an edit; records the text before it when the edit changed it.
    template <class Edit>
    auto Recorded(Edit&& edit);
    void OfferMethods(vcl::TForm& form) const;
    // How a stored form is read into the document: designed, with the methods.
    hostshared::FormReading DesignedReading() const;
    void Replace(std::unique_ptr<vcl::TForm> form);
    void Restore(const std::string& text);

    std::unique_ptr<vcl::TForm> form_;
    std::string path_;
    std::string savedText_;
    SnapshotHistory history_;
    Listener listener_;
};

}  // namespace formdesigner

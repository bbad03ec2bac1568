#pragma once
// The form being designed: the form object in the designing state, the
// file it came from, the selection, whether the form holds unsaved changes,
// and the edits that can be undone.
//
// Every edit goes through here, so that each one is undoable and gives the
// form a new revision; the form is modified when its revision is not the
// one saved, so undoing back to the saved state leaves it unmodified. The
// form object is replaced as a whole when a file is opened or an edit that
// placed, deleted or renamed components is undone or redone; the selection
// is found again by name. A step that only moved or resized controls is
// undone in place, by putting them back.
//
// Whether an edit changed the form is told by the form's text, written and
// compared once when the outermost batch ends, however many components the
// batch set; moving and resizing controls compares their bounds instead,
// and the text is written when next asked for.
//
// The views observe the document: each complete change reaches each of them
// once, with what it touched (DesignChange). A ChangeBatch makes several
// calls one change and one step to undo, as placing and selecting what was
// placed.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Arrangement.h"
#include "DesignChange.h"
#include "FormGeometry.h"
#include "Selection.h"
#include "SnapshotHistory.h"
#include "quelt/hostshared/FormFiles.h"
#include "vcl/controls/Control.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/WinControl.h"

namespace formdesigner {

// The name of an edit of these components for the Edit menu: the verb and
// the component's name for one ("Move Price"), the number of them for
// several ("Move 3 controls").
std::string EditName(std::string_view verb, const std::vector<vcl::TComponent*>& components);

class DesignDocument {
public:
    DesignDocument();
    ~DesignDocument();
    DesignDocument(const DesignDocument&) = delete;
    DesignDocument& operator=(const DesignDocument&) = delete;

    vcl::TForm& Form() const { return *form_; }
    // The form's stored text, as Save writes it: written at most once per
    // change, since every change goes through here.
    const std::string& Text() const;
    // How many times the whole form's text was written, for whoever checks
    // that one change costs one at most.
    std::uint64_t FormTextsWritten() const { return textsWritten_; }
    // Empty for a form never saved.
    const std::string& Path() const { return path_; }
    // Each state of the form an edit made has a revision of its own; undo
    // and redo bring a state's revision back with it.
    std::uint64_t Revision() const { return revision_; }
    bool Modified() const { return revision_ != savedRevision_; }

    // Never empty: the form itself when no control is selected, and then
    // alone.
    const Selection& Selected() const { return selection_; }
    vcl::TComponent& Primary() const { return *selection_.Primary(); }
    // The selected controls, the primary first; none when the form is
    // selected.
    std::vector<vcl::TControl*> SelectedControls() const;
    // The selected controls and icons (components that are no controls),
    // the primary first; none when the form is selected.
    std::vector<vcl::TComponent*> SelectedComponents() const;
    // Selects the components in this order, the first the primary; none,
    // or the form, selects the form.
    void Select(const std::vector<vcl::TComponent*>& components);
    void Select(vcl::TComponent* component) { Select(std::vector<vcl::TComponent*>{component}); }

    // The methods an event may name: its own tracing method and the handlers
    // of the form's own that its events name already.
    std::vector<std::string> HandlersFitting(std::string_view event) const;

    // The observer stays the caller's and must be removed before it goes.
    void AddObserver(DesignObserver& observer);
    void RemoveObserver(DesignObserver& observer);

    // Files. Open and SaveAs raise vcl::Exception and leave the document as
    // it was; the history of edits starts afresh with a file.
    void New();
    void Open(const std::string& path);
    // A form file read, not yet taken in: what a tolerant reading left out
    // is for the user to accept or refuse first.
    struct ReadForm {
        std::string path;
        std::unique_ptr<vcl::TForm> form;
        std::vector<hostshared::DroppedProperty> dropped;
    };
    // Reads the file, leaving out the stored properties that the classes of
    // this class library do not publish; the document stays as it was.
    // Raises vcl::Exception as Open does.
    ReadForm ReadLeavingOut(const std::string& path) const;
    // Takes in a form read. One that left properties out is modified: saving
    // it writes less than the file holds.
    void Open(ReadForm read);
    // Takes in the text of a recovery copy as the form saved at `path` (empty
    // for one never saved), modified: it holds what the file does not.
    // Raises vcl::Exception as Open does, and the document stays as it was.
    void Recover(const std::string& text, const std::string& path);
    void Save() { SaveAs(path_); }
    void SaveAs(const std::string& path);

    // Edits.
    // Creates a component of the class on the form, named after its class,
    // at the point in the parent (the form when none), kept inside the
    // parent; a component that is no control goes to that point of the form
    // as an icon. Raises what the class registry or the class raises.
    vcl::TComponent& Place(const std::string& className, std::int32_t left, std::int32_t top,
                           vcl::TWinControl* parent = nullptr);
    // Places a control of the class where it covers no other control or
    // icon and fits (FreeSpot): in the selected group box or panel, else on
    // the form; and selects it: one step.
    vcl::TComponent& PlaceAtFreeSpot(const std::string& className);
    // A control's bounds, or an icon's place.
    void SetBounds(vcl::TComponent& component, const Bounds& bounds);
    // Gives the controls, which share a parent, the tab order 0, 1, 2, ...
    // in this order through their published TabOrder: one step.
    void SetTabOrder(const std::vector<vcl::TWinControl*>& inOrder);
    // The control sits in `parent` from now on, at the bounds (the
    // parent's coordinates); refused quietly when the parent sits in it.
    void MoveInto(vcl::TControl& control, vcl::TWinControl& parent, const Bounds& bounds);
    // A container goes with the controls that sit in it.
    void Delete(vcl::TComponent& component);
    void Delete(const std::vector<vcl::TComponent*>& components);
    // Lines the selected controls up with the primary one, in one step.
    void Align(Alignment alignment);
    // The control first or last among its parent's children: drawn above
    // or below the others; its tab order stays.
    void BringToFront(vcl::TControl& control);
    void SendToBack(vcl::TControl& control);

    // The selected controls and icons as form text; empty when the form is
    // selected.
    std::string SelectionText() const;
    // Where a paste puts what it pastes: into the primary control when it
    // holds controls, else beside it in its parent (the form beside an icon).
    vcl::TWinControl& PasteTarget() const;
    // The components the text holds (see PasteComponents), placed into
    // the parent and selected, in one step; raises vcl::Exception for a
    // text that does not read and then changes nothing.
    // With `leavingOut`, the stored properties that the classes of this
    // class library do not publish (text another generation wrote) are left
    // out, as a tolerant Open does; without, such a text is refused.
    std::vector<vcl::TComponent*> Paste(const std::string& text, vcl::TWinControl& parent, bool leavingOut = false);
    // What pasting the text leaving out would leave out; raises
    // vcl::Exception for a text that does not read.
    std::vector<hostshared::DroppedProperty> PasteLeavesOut(const std::string& text) const;
    // The selected components' text, and the components gone.
    std::string Cut();
    // Copies of the selected components beside them, selected.
    void Duplicate();
    // The setter's error message when it raised (the component keeps what
    // the setter left), or the writer's when the form could not be stored
    // (the form is then as it was before), else nothing. A component's new name must be one
    // that NameRefusal allows; a refused one changes nothing.
    std::optional<std::string> SetProperty(vcl::TComponent& component, const vcl::PropertyInfo& property,
                                           const vcl::PropertyValue& value);
    // The event names a method of the form, or none for an empty name. A
    // name the form does not know yet becomes a handler of its own; the
    // message of a refusal for a name that is no identifier, or a method
    // that does not fit the event.
    std::optional<std::string> SetEvent(vcl::TComponent& component, const vcl::PropertyInfo& event,
                                        const std::string& methodName);

    // The same edits for several components at once, each through its own
    // property of that name (a component without one is passed by): one
    // change, one step to undo. The first refusal's message, else nothing;
    // the other components are written all the same.
    std::optional<std::string> SetShared(const std::vector<vcl::TComponent*>& components, std::string_view name,
                                         const vcl::PropertyValue& value);
    std::optional<std::string> SetSharedEvent(const std::vector<vcl::TComponent*>& components,
                                              std::string_view event, const std::string& methodName);
    // Each component's property of that name goes back to the default its
    // class declares; one without a default keeps its value. The first
    // refusal's message, else nothing.
    std::optional<std::string> ResetToDefault(const std::vector<vcl::TComponent*>& components, std::string_view name);

    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    // The names of the steps Undo and Redo would take.
    const std::string& UndoName() const { return history_.UndoName(); }
    const std::string& RedoName() const { return history_.RedoName(); }
    void Undo();
    void Redo();
    // After a package goes, the history may name its classes.
    void ForgetHistory();

private:
    friend class ChangeBatch;
    // What the file's state is made of; the revision stands for the form's
    // name too, which names a form never saved.
    struct FileStamp {
        std::string path;
        std::uint64_t revision;
        std::uint64_t savedRevision;
        bool canUndo;
        bool canRedo;
        bool operator==(const FileStamp&) const = default;
    };
    FileStamp Stamp() const { return {path_, revision_, savedRevision_, CanUndo(), CanRedo()}; }
    std::vector<std::string> SelectedNames() const;
    // The running batch's step takes this name, unless it has one.
    void NameStep(std::string name);
    void Restack(vcl::TControl& control, bool toFront);
    // Selects the form when the selection is empty.
    void SetSelection(Selection selection);
    void BeginBatch();
    void EndBatch();
    // The batch's edits so far become one step of the history.
    void CloseStep();
    void Notify(const DesignChange& change);

    // Runs an edit, keeping the state before the batch's first edit for the
    // batch's step; when the batch ends, its edits are compared (Settle).
    template <class Edit>
    auto Recorded(const DesignChange& change, Edit&& edit);
    // The whole text of the state before the batch's first edit, kept for
    // the batch's step; the controls the batch moved so far are put back
    // for a moment to write it.
    void KeepStepStart();
    // Moves the control or icon (a batch's step), keeping where it was for
    // the step unless the step keeps the whole text.
    void MoveComponent(vcl::TComponent& component, const Bounds& bounds);
    // The batch's edits compared with the state before them, once: when
    // they changed the form, the form gets a new revision and the views hear
    // of what they touched. A form whose text cannot be written is put back
    // as it was before the batch.
    void Settle();
    void SettleMoves();
    // The form back in the state before the batch's edits, refused whole.
    void PutBackStepStart();
    // After an outermost batch, a refusal its end found replaces the edit's
    // own result; raised by the edits that raise.
    std::optional<std::string> SettledRefusal(std::optional<std::string> refused);
    void RaiseSettledRefusal();
    vcl::TComponent* PlaceInBatch(const std::string& className, std::int32_t left, std::int32_t top,
                                  vcl::TWinControl& holder);
    vcl::TComponent& PlaceAtFreeSpotInBatch(const std::string& className);
    // Where a control placed by key goes: the selected container, else the form.
    vcl::TWinControl& HolderForPlacing() const;
    std::string WriteText() const;
    // Runs `write(component, property)` for each component's property of
    // the name in one batch; the first refusal's message.
    template <class Write>
    std::optional<std::string> WriteEach(const std::vector<vcl::TComponent*>& components, std::string_view name,
                                         Write&& write);
    void OfferMethods(vcl::TForm& form) const;
    // How a stored form is read into the document: designed, with the methods.
    hostshared::FormReading DesignedReading() const;
    // The form object in place of the one held, the selection found again
    // by name, since the form object that held it is going.
    void Replace(std::unique_ptr<vcl::TForm> form, const std::vector<std::string>& selected);
    void Restore(const Snapshot& snapshot);
    // The state the form is in now, told as `restoring` is told.
    Snapshot CurrentState(const Snapshot& restoring) const;
    // The controls back where the state has them, in place.
    void PutBack(const Snapshot& snapshot);
    // Undo or Redo: the history's step in that direction restored.
    void TakeStep(std::optional<Snapshot> (SnapshotHistory::*direction)(const SnapshotHistory::CurrentState&));
    void StartFile(const std::string& path);

    std::unique_ptr<vcl::TForm> form_;
    // The form's text as last written; stale after a move, or a form taken
    // in, until Text asks for it.
    mutable std::string text_;
    mutable bool textStale_ = false;
    mutable std::uint64_t textsWritten_ = 0;
    std::string path_;
    std::uint64_t revision_ = 0;
    std::uint64_t savedRevision_ = 0;
    std::uint64_t lastRevision_ = 0;
    Selection selection_;
    SnapshotHistory history_;
    std::vector<DesignObserver*> observers_;
    int batchDepth_ = 0;
    DesignChange pending_;
    FileStamp batchStart_;
    // The selection when the running batch began, and its step's name.
    std::vector<std::string> batchSelection_;
    std::string stepName_;
    // An edit of the running batch raised: the batch is refused whole.
    bool batchRaised_ = false;
    // Why the last outermost batch was put back, for the edit to tell.
    std::optional<std::string> refusal_;
    // The state before the running batch's first edit, as the whole text
    // (or, once settled, as the moved controls); none before it.
    std::optional<Snapshot> stepStart_;
    // What the running batch's edits touch, told once they changed the form.
    DesignChange recorded_;
    // A control or icon the running batch moved, when its step keeps no text.
    struct Move {
        vcl::TComponent* component;
        Bounds before;
        Bounds after;
    };
    std::vector<Move> moves_;
    std::unordered_map<const vcl::TComponent*, std::size_t> moveIndex_;
};

// Makes every change of the document until it goes one change, told to the
// observers as it goes, and its edits one step to undo. Batches nest; the
// outermost counts. When an edit in it raised, or the form it leaves cannot
// be written, the outermost batch puts the form back as it was before it
// and records no step; nothing leaves its destructor.
class ChangeBatch {
public:
    explicit ChangeBatch(DesignDocument& document) : document_(document) { document_.BeginBatch(); }
    // The step the batch makes is called `name` in the Edit menu.
    ChangeBatch(DesignDocument& document, std::string name) : ChangeBatch(document) {
        document_.NameStep(std::move(name));
    }
    ~ChangeBatch() { document_.EndBatch(); }
    ChangeBatch(const ChangeBatch&) = delete;
    ChangeBatch& operator=(const ChangeBatch&) = delete;

private:
    DesignDocument& document_;
};

}  // namespace formdesigner

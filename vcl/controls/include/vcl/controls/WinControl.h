#pragma once
// TWinControl: a control that can hold the input focus and hold other
// controls.

#include <vector>

#include "vcl/classes/PlacedList.h"
#include "vcl/controls/Control.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

class TForm;

/// A control that can hold the input focus. It gets an enter notification (OnEnter) when the focus comes to it and
/// an exit notification (DoExit, OnExit) when it leaves, and may ask for the focus with SetFocus. It is the parent
/// of the controls that sit in it, and keeps their tab order: Tab goes through its children in that order.
class QUELT_API TWinControl : public TControl {
    VCL_CLASS(TWinControl, TControl)
    friend class TForm;
    friend class TControl;

public:
    /// Its children go with it.
    ///@{
    ~TWinControl() override;
    void Create(TComponent* AOwner) override;
    ///@}

    /// Asks for the input focus. Raises EInvalidOperation for a disabled
    /// control.
    ///@{
    void SetFocus();
    bool Focused() const;
    ///@}
    /// Shown and enabled, and so are its parents.
    bool CanFocus() const { return Showing() && EnabledWithParents(); }
    /// Whether a click of the user moves the focus to it; containers keep it
    /// where it is.
    virtual bool TakesFocusOnClick() const { return true; }
    /// Repaints the control at once.
    void Update();

    /// The form that owns the control, directly or through other owners.
    TForm* ParentForm() const;

    /// The controls that sit in it, in the order they came; the windowed
    /// ones among them in tab order.
    ///@{
    const std::vector<TControl*>& Controls() const { return FControls.Items(); }
    const std::vector<TWinControl*>& TabList() const { return FTabList.Items(); }
    ///@}

    /// The place in the parent's tab order, counted from 0; -1 without a
    /// parent. A new child comes last. Written while the control is being
    /// read, or has no parent, the place is taken once it can be.
    ///@{
    std::int32_t GetTabOrder() const;
    void SetTabOrder(std::int32_t value);
    bool GetTabStop() const { return FTabStop; }
    void SetTabStop(bool value) { FTabStop = value; }
    ///@}

    /// The place in its parent's Tab order, and whether Tab stops at it (see
    /// SetTabOrder); form files store them only where they differ from what
    /// reading gives.
    ///@{
    VCL_PUBLISHED(std::int32_t, TabOrder, Reads(&Self::GetTabOrder), Writes(&Self::SetTabOrder),
                  Stored(&Self::IsTabOrderStored));
    VCL_PUBLISHED(bool, TabStop, Reads(&Self::GetTabStop), Writes(&Self::SetTabStop),
                  Stored(&Self::IsTabStopStored));
    ///@}

    std::vector<TComponent*> StoredChildren() const override;
    TComponent& ChildOwner(TComponent& root) override { return root; }
    void Loaded() override;

protected:
    /// Notifications of the focus arriving and leaving; they fire OnEnter and
    /// OnExit.
    ///@{
    virtual void DoEnter();
    virtual void DoExit();
    ///@}
    /// Whether the user reaches the control with Tab when nothing says
    /// otherwise.
    virtual bool TabStopByDefault() const { return true; }

    /// The handlers of OnEnter and OnExit, which descendants publish.
    ///@{
    TNotifyEvent FOnEnter;
    TNotifyEvent FOnExit;
    ///@}

private:
    void InsertControl(TControl& control);
    void RemoveControl(TControl& control);
    /// Takes the child out of the tab order.
    void LeaveTabList(TWinControl& child);
    // Releases what sits in it, the deepest first, in a loop rather than
    // through each child's destructor, so that no depth of nesting costs a
    // frame per level.
    void ReleaseDescendants();
    /// Moves the child to the place in the tab order, or last.
    void PlaceInTabOrder(TWinControl& child, std::int32_t place);
    /// Gives the children the places they were given while they were read.
    void TakeWantedTabOrders();
    /// Form files store the tab order only where it differs from the order
    /// the children are written in, and TabStop where it differs from the
    /// class's own choice.
    ///@{
    bool IsTabOrderStored() const;
    bool IsTabStopStored() const { return FTabStop != TabStopByDefault(); }
    ///@}
    /// Gives each windowed child its place among the windowed children in
    /// the order they came, once they changed.
    void NumberWrittenPlaces() const;

    /// Its place in the parent's FTabList.
    std::size_t FPlaceInTabList = 0;
    PlacedList<TControl, &TControl::FPlaceInParent> FControls;
    PlacedList<TWinControl, &TWinControl::FPlaceInTabList> FTabList;
    bool FTabStop = false;
    /// A place asked for before it could be taken; -1 for none.
    std::int32_t FWantedTabOrder = 0;
    /// Its place among the windowed siblings in the order they came, which
    /// is the order they are written and read in; the parent numbers them
    /// again after its children changed (FWrittenPlacesStale).
    ///@{
    mutable std::int32_t FWrittenPlace = 0;
    mutable bool FWrittenPlacesStale = false;
    ///@}
};

}  // namespace vcl

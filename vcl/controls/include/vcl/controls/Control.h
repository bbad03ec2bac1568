#pragma once
// TControl: a visible component with a position, a size, a colour, an
// enabled state and a text buffer.

#include <cstdint>
#include <string_view>

#include "vcl/classes/Component.h"
#include "vcl/controls/Graphics.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

class TWinControl;

/// A visible component with a position, a size, a colour, an enabled state and a text buffer. What the platform
/// shows of it (colour, repaints, text writes) is reported to the platform observer. Its owner destroys it (see
/// TComponent); its parent does not own it.
class QUELT_API TControl : public TComponent {
    VCL_CLASS(TControl, TComponent)
    friend class TWinControl;  // keeps its children's parent in step

public:
    /// The platform hears that the control goes, before anything it owns; it
    /// leaves its parent, and a form that refers to it clears the references.
    ~TControl() override;
    /// Enabled and visible, in the window colour; the platform hears that the
    /// control was made.
    void Create(TComponent* AOwner) override;

    /// The windowed control it sits in, apart from its owner: Left and Top
    /// are relative to it, and the control is shown and enabled only while
    /// it is. Setting it puts the control last among the parent's children.
    ///@{
    TWinControl* GetParent() const { return FParent; }
    /// Refused (EInvalidOperation) for a form, for a parent that sits in
    /// the control, and for one that would nest controls deeper than a form
    /// file may (kMaxFormDepth levels, the form counted).
    virtual void SetParent(TWinControl* parent);
    ///@}
    /// Shown: visible, and so is every parent up to the form. A control
    /// without a parent counts as shown while it is visible.
    bool Showing() const;
    /// Enabled, and so is every parent.
    bool EnabledWithParents() const;

    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;
    /// A control that holds no controls holds nothing: a form file that
    /// nests an object inside it is refused (windowed controls hold theirs).
    TComponent& ChildOwner(TComponent& root) override;

    /// A component of the form has gone: any reference to it is cleared. The
    /// form tells every control it owns, when the one that went was
    /// referenced at all: a control that refers to another one counts itself
    /// in, and out when it lets go.
    virtual void ReferenceRemoved(TComponent* component);
    /// Lets go of every reference it holds: its form is being destroyed.
    virtual void DropReferences() {}
    /// Another control of the form has started or stopped referring to this
    /// one; Referenced says whether any still does, so that only a control
    /// referred to makes its form clear references when it goes.
    ///@{
    void ReferenceTaken() { ++FReferenceCount; }
    void ReferenceDropped() { --FReferenceCount; }
    bool Referenced() const { return FReferenceCount > 0; }
    ///@}

    /// The bounds in pixels, relative to the parent.
    ///@{
    VCL_PUBLISHED(std::int32_t, Left, Reads(&Self::FLeft), Writes(&Self::SetLeft));
    VCL_PUBLISHED(std::int32_t, Top, Reads(&Self::FTop), Writes(&Self::SetTop));
    VCL_PUBLISHED(std::int32_t, Width, Reads(&Self::FWidth), Writes(&Self::SetWidth));
    VCL_PUBLISHED(std::int32_t, Height, Reads(&Self::FHeight), Writes(&Self::SetHeight));
    ///@}
    /// For code and scripts; form files write a control inside its parent.
    VCL_PROPERTY(TWinControl*, Parent, Reads(&Self::GetParent), Writes(&Self::SetParent));
    /// For code; the standard controls publish it.
    VCL_PROPERTY(bool, Visible, Reads(&Self::GetVisible), Writes(&Self::SetVisible), Default(true));

    /// The text buffer as a C string: its length; a copy of at most
    /// bufferSize - 1 characters and a terminating zero, returning the number
    /// of characters copied; and a program's write of it.
    ///@{
    int GetTextLen() const;
    int GetTextBuf(char* buffer, int bufferSize) const;
    void SetTextBuf(const char* text);
    ///@}
    /// SetTextBuf of a text held in a string, which the buffer takes over
    /// instead of copying: the text up to a zero byte, as SetTextBuf reads it.
    void SetTextBuf(String&& text);
    /// The text buffer read in place, without a copy: valid until the next
    /// change of the text.
    std::string_view TextView() const { return FText; }
    /// A program's write of the text that `edit` makes of the text shown, in
    /// place: the same as SetTextBuf of that text when it holds no zero byte,
    /// in the time `edit` takes rather than that of a copy.
    template <class Edit>
    void EditTextBuf(Edit edit) {
        edit(FText);
        TextBufferChanged();
    }
    /// Differs after every write into the buffer, of any control, and is
    /// never repeated: equal stamps mean the buffer has not been written since.
    std::uint64_t TextStamp() const { return FTextStamp; }

    /// The readers and writers of Enabled, Visible and Color, which
    /// descendants publish; the platform observer hears of a colour change.
    ///@{
    virtual bool GetEnabled() const;
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool value);
    TColor GetColor() const { return FColor; }
    void SetColor(TColor value);
    ///@}

    /// The platform's own read and write of the text: a write hands the text
    /// to the buffer only when it differs.
    ///@{
    String GetText() const;
    void SetText(const String& value);
    ///@}

protected:
#if VCL_GENERATION >= 4
    /// The writer of Enabled.
    virtual void SetEnabled(bool value);
#else
    /// The generation-3 host's Enabled setter cannot be overridden.
    void SetEnabled(bool value);
#endif

    /// Told after a program's write into the text buffer.
    virtual void TextBufferWritten() {}

    /// The writers of the bounds; the platform observer hears of a change.
    ///@{
    void SetLeft(std::int32_t value);
    void SetTop(std::int32_t value);
    void SetWidth(std::int32_t value);
    void SetHeight(std::int32_t value);
    ///@}

    /// Released while its operation runs, it has left its form already, and
    /// it leaves its parent at once.
    void ReleaseDeferred() override;

    /// For the user-input model, which edits the buffer as a user does: no
    /// program write is reported. Handing the buffer out for writing counts
    /// as a write; reading it goes through the const one.
    ///@{
    String& TextBuffer();
    const String& TextBuffer() const { return FText; }
    ///@}

private:
    void CheckFitsIn(const TWinControl& parent) const;
    void SetBound(std::int32_t& bound, std::int32_t value);
    /// A program's write has changed the buffer.
    void TextBufferChanged();

    TWinControl* FParent = nullptr;
    /// Its place in the parent's list of controls.
    std::size_t FPlaceInParent = 0;
    int FReferenceCount = 0;
    bool FVisible = false;
    std::int32_t FLeft = 0;
    std::int32_t FTop = 0;
    std::int32_t FWidth = 0;
    std::int32_t FHeight = 0;
    bool FEnabled = false;
    TColor FColor = clBlack;
    String FText;
    std::uint64_t FTextStamp = 0;
};

}  // namespace vcl

// The Parent property's type: a program that includes only this header can
// read and write a control's Parent (and the compiler can instantiate the
// property's declaration) without naming the windowed control's header.
#include "vcl/controls/WinControl.h"

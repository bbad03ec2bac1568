#pragma once
// TLabel: a caption beside another control, whose accelerator sends the
// focus to it.

#include <array>
#include <span>

#include "vcl/controls/WinControl.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

inline std::span<const char* const> EnumMemberNames(TAlignment) {
    static constexpr std::array<const char*, 3> names{"taLeftJustify", "taRightJustify", "taCenter"};
    return names;
}

/// A caption that cannot take the focus itself. Alt and its accelerator letter move the focus to its FocusControl,
/// a windowed control of the same form, by the ordinary focus move.
class QUELT_API TLabel : public TControl {
    VCL_CLASS(TLabel, TControl)

public:
    ~TLabel() override;
    void Create(TComponent* AOwner) override;

    /// The reader and writer of FocusControl.
    ///@{
    TWinControl* GetFocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* control);
    ///@}
    /// The reader and writer of Alignment.
    ///@{
    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    ///@}

    /// The caption, "&" before its accelerator.
    VCL_PUBLISHED(String, Caption, Reads(&Self::GetText), Writes(&Self::SetText), Default(""));
    /// How the caption sits in the label's width.
    VCL_PUBLISHED(TAlignment, Alignment, Reads(&Self::GetAlignment), Writes(&Self::SetAlignment),
                  Default(taLeftJustify));
    /// The control its accelerator focuses; cleared when that one goes.
    VCL_PUBLISHED(TWinControl*, FocusControl, Reads(&Self::GetFocusControl), Writes(&Self::SetFocusControl),
                  Default(nullptr));
    /// Whether it is drawn as enabled.
    VCL_PUBLISHED(bool, Enabled, Reads(&Self::GetEnabled), Writes(&Self::SetEnabled), Default(true));
    /// Whether it is shown.
    VCL_PUBLISHED(bool, Visible, Reads(&Self::GetVisible), Writes(&Self::SetVisible), Default(true));

    void ReferenceRemoved(TComponent* component) override;
    void DropReferences() override { SetFocusControl(nullptr); }

protected:
    /// Released while its operation runs, it lets go of its focus control at
    /// once: it no longer hears when that one goes.
    void ReleaseDeferred() override;

private:
    TWinControl* FFocusControl = nullptr;
    TAlignment FAlignment = taLeftJustify;
};

}  // namespace vcl

#pragma once
// TGroupBox and TPanel: windowed controls that hold other controls.

#include "vcl/controls/WinControl.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

/// A container with a caption. A click on it leaves the focus where it is, and Tab passes through it to its
/// children.
class QUELT_API TContainer : public TWinControl {
    VCL_CLASS(TContainer, TWinControl)

public:
    bool TakesFocusOnClick() const override { return false; }

    /// The caption, shown in the container's frame or middle.
    VCL_PUBLISHED(String, Caption, Reads(&Self::GetText), Writes(&Self::SetText), Default(""));
    /// Whether the user can use it; its children are enabled only while it is.
    VCL_PUBLISHED(bool, Enabled, Reads(&Self::GetEnabled), Writes(&Self::SetEnabled), Default(true));
    /// Whether it is shown; its children are shown only while it is.
    VCL_PUBLISHED(bool, Visible, Reads(&Self::GetVisible), Writes(&Self::SetVisible), Default(true));

protected:
    bool TabStopByDefault() const override { return false; }
};

/// A frame with its caption in the frame's top edge.
class QUELT_API TGroupBox : public TContainer {
    VCL_CLASS(TGroupBox, TContainer)

public:
    void Create(TComponent* AOwner) override;
};

/// A raised area; its caption is shown in its middle.
class QUELT_API TPanel : public TContainer {
    VCL_CLASS(TPanel, TContainer)

public:
    void Create(TComponent* AOwner) override;
};

}  // namespace vcl

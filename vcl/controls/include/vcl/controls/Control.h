#pragma once
// TControl: a visible component with a position, a size, a colour, an
// enabled state and a text buffer.

#include <cstdint>
#include <string_view>

#include "vcl/classes/Component.h"
#include "vcl/controls/Graphics.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

/// A visible component with a position, a size, a colour, an enabled state and a text buffer. What the platform
/// shows of it (colour, repaints, text writes) is reported to the platform observer.
class TControl : public TComponent {
    VCL_CLASS(TControl, TComponent)

public:
    void Create(TComponent* AOwner) override;

    /// The position within the form and the size, in pixels.
    ///@{
    VCL_PUBLISHED(std::int32_t, Left, Reads(&Self::FLeft), Writes(&Self::SetLeft));
    VCL_PUBLISHED(std::int32_t, Top, Reads(&Self::FTop), Writes(&Self::SetTop));
    VCL_PUBLISHED(std::int32_t, Width, Reads(&Self::FWidth), Writes(&Self::SetWidth));
    VCL_PUBLISHED(std::int32_t, Height, Reads(&Self::FHeight), Writes(&Self::SetHeight));
    ///@}

    /// The text buffer. GetTextBuf copies at most bufferSize - 1 characters and
    /// a terminating zero, and returns the number of characters copied.
    ///@{
    int GetTextLen() const;
    int GetTextBuf(char* buffer, int bufferSize) const;
    void SetTextBuf(const char* text);
    ///@}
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

    /// Whether the control is enabled.
    virtual bool GetEnabled() const;
    /// The background colour.
    TColor GetColor() const { return FColor; }
    /// Sets the background colour; the platform is told of a change.
    void SetColor(TColor value);

    /// The platform's own read and write of the text: a write hands the text
    /// to the buffer only when it differs.
    ///@{
    String GetText() const;
    void SetText(const String& value);
    ///@}

protected:
#if VCL_GENERATION >= 4
    /// Enables or disables the control; the platform repaints it.
    virtual void SetEnabled(bool value);
#else
    /// The generation-3 host's Enabled setter cannot be overridden.
    void SetEnabled(bool value);
#endif

    /// Told after a program's write into the text buffer.
    virtual void TextBufferWritten() {}

    /// The writers of the position and size.
    ///@{
    void SetLeft(std::int32_t value) { FLeft = value; }
    void SetTop(std::int32_t value) { FTop = value; }
    void SetWidth(std::int32_t value) { FWidth = value; }
    void SetHeight(std::int32_t value) { FHeight = value; }
    ///@}

    /// For the user-input model, which edits the buffer as a user does: no
    /// program write is reported. Handing the buffer out for writing counts
    /// as a write; reading it goes through the const one.
    ///@{
    String& TextBuffer();
    const String& TextBuffer() const { return FText; }
    ///@}

private:
    // A program's write has changed the buffer.
    void TextBufferChanged();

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

#include "vcl/controls/Control.h"

#include <cstring>
#include <algorithm>

#include "vcl/controls/PlatformObserver.h"

namespace vcl {
namespace {
// Everything runs on the user-interface thread.
std::uint64_t NextTextStamp() {
    static std::uint64_t written = 0;
    return ++written;
}
}  // namespace

void TControl::Create(TComponent* AOwner) {
    Inherited::Create(AOwner);
    FEnabled = true;
    FColor = clWindow;
}

int TControl::GetTextLen() const { return static_cast<int>(FText.size()); }

int TControl::GetTextBuf(char* buffer, int bufferSize) const {
    if (!buffer || bufferSize <= 0) return 0;
    std::size_t count = std::min(FText.size(), static_cast<std::size_t>(bufferSize - 1));
    std::memcpy(buffer, FText.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

void TControl::SetTextBuf(const char* text) {
    FText = text ? text : "";
    TextBufferChanged();
}

void TControl::TextBufferChanged() {
    FTextStamp = NextTextStamp();
    PlatformObserver().TextWritten(*this, FText);
    TextBufferWritten();
}

String& TControl::TextBuffer() {
    FTextStamp = NextTextStamp();
    return FText;
}

bool TControl::GetEnabled() const { return FEnabled; }

void TControl::SetEnabled(bool value) { FEnabled = value; }

void TControl::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    PlatformObserver().ColorChanged(*this, value);
}

String TControl::GetText() const { return FText; }

void TControl::SetText(const String& value) {
    if (TextView() != value) SetTextBuf(value.c_str());
}

}  // namespace vcl

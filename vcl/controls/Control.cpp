#include "vcl/controls/Control.h"

#include <cstring>
#include <algorithm>

#include "vcl/controls/PlatformObserver.h"

namespace vcl {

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
    PlatformObserver().TextWritten(*this, FText);
    TextBufferWritten();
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

/*
 * Converts text between UTF-8 and Qt's UTF-16, and caret positions between byte offsets and UTF-16
 * units, by counting from the start of the text.
 */
#include "vclqt/TextPositions.h"

#include <algorithm>

namespace vclqt {
namespace {
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
}  // namespace

// The explicit size keeps zero bytes inside the text and needs no terminator.
QString ToQt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string FromQt(const QString& text) {
    QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Counts lead bytes only, so an offset inside a character counts all of it: offset 1 in a two-byte
// character gives 1.
int Utf16Position(std::string_view text, int bytePosition) {
    const auto end = static_cast<std::size_t>(std::clamp(bytePosition, 0, static_cast<int>(text.size())));
    int units = 0;
    for (std::size_t i = 0; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (IsContinuation(byte)) continue;
        // A four-byte sequence is a surrogate pair in UTF-16.
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

int BytePosition(const QString& text, int utf16Position) {
    const qsizetype end = std::clamp<qsizetype>(utf16Position, 0, text.size());
    int bytes = 0;
    for (qsizetype i = 0; i < end; ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80)
            bytes += 1;
        else if (unit < 0x800)
            bytes += 2;
        else if (QChar::isHighSurrogate(unit))
            bytes += 4;
        else if (QChar::isLowSurrogate(unit))
            bytes += 0;
        else
            bytes += 3;
    }
    return bytes;
}

}  // namespace vclqt

#pragma once
// The class library counts text in bytes of UTF-8; Qt counts UTF-16 code
// units. These convert texts and positions between the two.

#include <QString>
#include <string>
#include <string_view>

#include "vcl/rtl/Export.h"

namespace vclqt {

QUELT_API QString ToQt(std::string_view text);
QUELT_API std::string FromQt(const QString& text);

/// The UTF-16 position of a byte position (one inside a character counts as
/// the character's start), and the byte position of a UTF-16 position.
///@{
QUELT_API int Utf16Position(std::string_view text, int bytePosition);
QUELT_API int BytePosition(const QString& text, int utf16Position);
///@}

}  // namespace vclqt

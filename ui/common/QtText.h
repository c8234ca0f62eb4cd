#pragma once

#include <QString>

#include <string_view>

namespace lamha {

// The trainer's texts are UTF-16, as Qt's are: a copy, no conversion.
inline auto toQString(std::u16string_view text) -> QString
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A text of the trainer as a control shows it: the trainer breaks lines with CR LF (the
// reading box) or a single CR (the result), and Qt breaks them at a LF, drawing a CR as
// nothing. "612\r  كلمة" becomes "612\n  كلمة"; "سطر\r\nسطر" becomes "سطر\nسطر".
inline auto toShownText(std::u16string_view text) -> QString
{
    return toQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

} // namespace lamha

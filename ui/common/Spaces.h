#pragma once

#include <QString>

namespace lamha {

// A run of spaces. The texts of the window lay themselves out with counted spaces, so the
// counts are written as numbers rather than as strings of blanks.
inline auto spaces(int count) -> QString
{
    return {count, QLatin1Char(' ')};
}

} // namespace lamha

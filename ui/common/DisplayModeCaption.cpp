/*
 * Captions a display mode in Arabic; anything but SixPages reads as continuous.
 */
#include "DisplayModeCaption.h"

namespace lamha {

auto displayModeCaption(DisplayMode mode) -> QString
{
    return mode == DisplayMode::SixPages ? QStringLiteral("6 صفحات فقط") : QStringLiteral("مستمر");
}

} // namespace lamha

/*
 * Gives the fixed Arabic names of the display modes and text sources, as views of literals that
 * stay valid throughout the program.
 */
#include "RunWording.h"

namespace lamha {

auto displayModeName(DisplayMode mode) -> std::u16string_view
{
    switch (mode) {
    case DisplayMode::SixPages: return u"6 صفحات فقط";
    case DisplayMode::Continuous: return u"مستمر";
    }
    // Reached only by a value outside the enumerators, which gets an empty name.
    return {};
}

auto textSourceName(TextSource source) -> std::u16string_view
{
    switch (source) {
    case TextSource::BuiltInPassages: return u"نصوص البرنامج";
    case TextSource::OwnText: return u"نص المستخدم";
    case TextSource::FileText: return u"نص من ملف";
    }
    return {};
}

} // namespace lamha

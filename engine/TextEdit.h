#pragma once

#include <cstddef>
#include <string>

namespace lamha {

// One change of the reading box's text, as the user made it: the units from position on, as
// many as removed, gave way to inserted. Positions and lengths count UTF-16 units of the
// trainer's text, where a line break is CR LF. Typing "ب" after the fifth unit is
// {5, 0, u"ب"}; a Backspace over a line break before unit 9 is {7, 2, u""}.
struct TextEdit {
    std::size_t position = 0;
    std::size_t removed = 0;
    std::u16string inserted;
};

} // namespace lamha

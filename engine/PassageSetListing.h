#pragma once

#include <cstddef>
#include <string_view>

namespace lamha {

// How the program lists one of its sets of passages for the learner to choose: its number in
// the list (1 the first), its name in every PassageId of it, the title it gives the journal,
// and a few words on its subjects.
//
// Example: {1, "built-in", "صحبة الكتاب", "القراءة والكتب"}.
struct PassageSetListing {
    std::size_t number = 0;
    std::string_view name;
    std::u16string_view title;
    std::u16string_view subjects;
};

} // namespace lamha

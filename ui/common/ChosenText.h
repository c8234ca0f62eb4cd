#pragma once

#include "PageSource.h"
#include "RunRecord.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>

namespace lamha {

// A text chosen in the texts window for the trainer's next run: its pages, the page the run
// starts on, and, for a text from a file, where the file is and what keeps the place a run of
// it reached (it answers the page the run after starts on). The built-in passages have no file
// and keep no place.
struct ChosenText {
    std::shared_ptr<const PageSource> source;
    std::size_t firstPage = 0;
    std::filesystem::path file;
    std::function<std::size_t(const RunRecord& run)> keepPlace;
};

// What the texts window calls with the text the user chose.
using TextChoice = std::function<void(ChosenText text)>;

} // namespace lamha

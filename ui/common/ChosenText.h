#pragma once

#include "PageSource.h"
#include "PassageSetChoice.h"
#include "RunRecord.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>

namespace lamha {

// A text chosen in the texts window for the trainer's next run: its pages, the page the run
// starts on, and, for a text from a file, where the file is and what keeps the place a run of
// it reached (it answers the page the run after starts on). The built-in passages have no file
// and keep no place: they carry the learner's choice among the program's sets instead, and,
// when the choice is the set read longest ago, what picks the set again once a run of it is
// kept (it gives the text the run after reads to the choice it is handed).
struct ChosenText;
using TextChoice = std::function<void(ChosenText text)>;

struct ChosenText {
    std::shared_ptr<const PageSource> source;
    std::size_t firstPage = 0;
    std::filesystem::path file;
    std::function<std::size_t(const RunRecord& run)> keepPlace;
    PassageSetChoice setChoice;
    std::function<void(TextChoice choose)> followRun;
};

} // namespace lamha

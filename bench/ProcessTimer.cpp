// Times a program on a text against the same program on an empty input, so that what is left
// is its work on the text and not its start and exit: the program is started directly (no
// shell, no clock processes around it), alternately on each input, and timed by the wall
// clock from posix_spawn to wait4 and by the processor time the kernel counted for it.
// Prints "name value" lines: the medians on the text minus the medians on the empty input,
// the empty input's own medians, and the first word of what the program wrote on the text.
// Usage: process_timer RUNS NAME TEXT EMPTY PROGRAM [ARGUMENTS...]
#include "Figures.h"
#include "ProcessRun.h"
#include "WholeNumber.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

auto median(std::vector<double> values) -> double
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

auto milliseconds(std::chrono::nanoseconds time) -> double
{
    return std::chrono::duration<double, std::milli>(time).count();
}

struct Times {
    std::vector<double> wall;
    std::vector<double> processor;
};

} // namespace

auto main(int argc, char** argv) -> int
{
    const auto runsAsked = argc > 1 ? lamha::bench::wholeNumber<int>(argv[1]) : std::nullopt;
    if (argc < 6 || !runsAsked || *runsAsked < 1) {
        std::cerr << "usage: process_timer RUNS NAME TEXT EMPTY PROGRAM [ARGUMENTS...]\n";
        return 2;
    }
    const std::string name = argv[2];
    const std::string text = argv[3];
    const std::string empty = argv[4];
    const std::vector<std::string> program(argv + 5, argv + argc);

    // Once on each before counting, so that both start with warm caches.
    const std::string output = lamha::bench::runProcess(program, text).output;
    lamha::bench::runProcess(program, empty);
    Times onText;
    Times onEmpty;
    for (int run = 0; run < *runsAsked; ++run) {
        for (auto [input, times] : {std::pair{&text, &onText}, std::pair{&empty, &onEmpty}}) {
            const lamha::bench::ProcessRun result = lamha::bench::runProcess(program, *input);
            times->wall.push_back(milliseconds(result.ended - result.started));
            times->processor.push_back(milliseconds(result.processorTime));
        }
    }
    lamha::bench::printFigure(name + "_wall_ms", median(onText.wall) - median(onEmpty.wall), 3);
    lamha::bench::printFigure(name + "_processor_ms", median(onText.processor) - median(onEmpty.processor), 3);
    lamha::bench::printFigure(name + "_empty_input_wall_ms", median(onEmpty.wall), 3);
    lamha::bench::printFigure(name + "_empty_input_processor_ms", median(onEmpty.processor), 3);
    std::string count;
    std::istringstream(output) >> count;
    std::cout << name << "_words " << count << '\n';
    return 0;
}

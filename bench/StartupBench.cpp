// Times programs from their start to the first frame that shows their text, and from the
// moment they begin to exit to their end, and reads their peak resident memory at that frame,
// running them in turn so that all see the same machine. Each program (one of the
// *_first_frame programs, see FirstFrameWithText.h) writes on standard output when its frame
// came and when it began to exit, on the steady clock, which is the same in every process.
// Prints "name value" lines: for each program the medians of both times, the frames before
// the first one with the text, and the largest peaks at the frame and over the whole run;
// then the start-to-frame ratio of the first program to each of the others.
// Usage: startup_bench RUNS NAME PROGRAM NAME PROGRAM [NAME PROGRAM...]
#include "Figures.h"
#include "ProcessRun.h"
#include "WholeNumber.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Start {
    double toFrameMilliseconds = 0;
    double toFirstFrameMilliseconds = 0; // any frame, the text shown or not
    double tearDownMilliseconds = 0;
    long long framesBefore = 0;
    double framePeakMebibytes = 0;
    double runPeakMebibytes = 0;
};

auto startOnce(const std::string& program) -> Start
{
    const lamha::bench::ProcessRun run = lamha::bench::runProcess({program});
    std::map<std::string, long long> said;
    std::istringstream lines(run.output);
    std::string name;
    long long value = 0;
    while (lines >> name >> value) {
        said[name] = value;
    }
    for (const char* wanted : {"frame_ns", "first_frame_ns", "quit_ns", "frames_before", "frame_peak_kib"}) {
        if (!said.contains(wanted)) {
            std::cerr << program << " did not say " << wanted << "; it wrote: " << run.output << '\n';
            std::exit(EXIT_FAILURE);
        }
    }
    const auto since = [&run](long long nanoseconds) {
        return std::chrono::duration<double, std::milli>(
            std::chrono::nanoseconds(nanoseconds) - run.started.time_since_epoch())
            .count();
    };
    constexpr double kKibibytesPerMebibyte = 1024.0;
    return {
        .toFrameMilliseconds = since(said["frame_ns"]),
        .toFirstFrameMilliseconds = since(said["first_frame_ns"]),
        .tearDownMilliseconds
        = std::chrono::duration<double, std::milli>(run.ended - run.started).count() - since(said["quit_ns"]),
        .framesBefore = said["frames_before"],
        .framePeakMebibytes = static_cast<double>(said["frame_peak_kib"]) / kKibibytesPerMebibyte,
        .runPeakMebibytes = static_cast<double>(run.peakResidentKibibytes) / kKibibytesPerMebibyte,
    };
}

auto median(std::vector<double> values) -> double
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

auto main(int argc, char** argv) -> int
{
    const auto runsAsked = argc > 1 ? lamha::bench::wholeNumber<int>(argv[1]) : std::nullopt;
    if (argc < 6 || argc % 2 != 0 || !runsAsked) {
        std::cerr << "usage: startup_bench RUNS NAME PROGRAM NAME PROGRAM [NAME PROGRAM...]\n";
        return 2;
    }
    const int runs = std::max(1, *runsAsked);
    std::vector<std::pair<std::string, std::string>> programs;
    for (int argument = 2; argument + 1 < argc; argument += 2) {
        programs.emplace_back(argv[argument], argv[argument + 1]);
    }
    std::vector<std::vector<Start>> starts(programs.size());
    for (const auto& [name, program] : programs) {
        startOnce(program); // once before counting, so all start with warm file caches
    }
    for (int run = 0; run < runs; ++run) {
        for (std::size_t which = 0; which < programs.size(); ++which) {
            starts.at(which).push_back(startOnce(programs.at(which).second));
        }
    }
    std::vector<double> toFrame(programs.size());
    for (std::size_t which = 0; which < programs.size(); ++which) {
        const std::vector<Start>& all = starts.at(which);
        const auto each = [&all](auto member) {
            std::vector<double> values;
            values.reserve(all.size());
            for (const Start& start : all) {
                values.push_back(static_cast<double>(start.*member));
            }
            return values;
        };
        const std::string& name = programs.at(which).first;
        toFrame.at(which) = median(each(&Start::toFrameMilliseconds));
        lamha::bench::printFigure(name + "_start_to_frame_ms", toFrame.at(which), 1);
        lamha::bench::printFigure(name + "_start_to_first_frame_ms", median(each(&Start::toFirstFrameMilliseconds)), 1);
        lamha::bench::printFigure(name + "_tear_down_ms", median(each(&Start::tearDownMilliseconds)), 1);
        const auto most
            = [](const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); };
        lamha::bench::printFigure(name + "_frames_before_most", most(each(&Start::framesBefore)), 0);
        lamha::bench::printFigure(name + "_frame_peak_resident_mib", most(each(&Start::framePeakMebibytes)), 1);
        lamha::bench::printFigure(name + "_run_peak_resident_mib", most(each(&Start::runPeakMebibytes)), 1);
    }
    for (std::size_t which = 1; which < programs.size(); ++which) {
        const std::string pair = programs.front().first + "_to_" + programs.at(which).first;
        lamha::bench::printFigure(pair + "_start_to_frame_ratio", toFrame.front() / toFrame.at(which), 2);
    }
    return 0;
}

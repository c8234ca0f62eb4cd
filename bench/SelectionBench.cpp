// How long SelectionTransfer::read takes for a text another X client (clipboard_owner) holds on
// the clipboard: a 10 MiB text taken whole, and a 50 MiB one refused as longer than the
// 48,000,000 bytes the reading box can hold, which the owner's announcement of increments tells
// before any of it is sent. Beside each, Qt's own read of the same text (QMimeData::text()),
// which a paste does on the window's thread. Runs on the X server DISPLAY names; prints the
// median, the least and the most of RUNS reads in milliseconds, one figure a line.
// Usage: selection_bench [RUNS]
#include "BenchText.h"
#include "Figures.h"
#include "OtherClientClipboard.h"
#include "SelectionTransfer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kMebibyte = std::size_t{1024} * 1024;
constexpr std::size_t kMostBytes = 48'000'000;
constexpr std::chrono::milliseconds kPatience{5000};

// Arabic text of the bench's kind, cut at a line's end past the given number of UTF-8 bytes.
auto arabicText(std::size_t bytes) -> QString
{
    // Two bytes a letter in UTF-8, one a space: a unit of UTF-16 is less than two bytes.
    const std::string utf8 = lamha::bench::toUtf8(lamha::bench::makeBenchText(bytes / 2 + bytes / 8));
    const std::size_t lineEnd = utf8.find('\n', bytes);
    return QString::fromStdString(utf8.substr(0, lineEnd == std::string::npos ? utf8.size() : lineEnd + 1));
}

// Times each run of work, returning false from any run that did not end as it should.
auto measure(std::string_view name, int runs, const std::function<bool()>& work) -> bool
{
    std::vector<double> milliseconds;
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point start = Clock::now();
        if (!work()) {
            std::cerr << name << ": a read did not end as it should\n";
            return false;
        }
        milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    lamha::bench::printFigure(std::string(name) + "_median_ms", milliseconds.at(milliseconds.size() / 2), 1);
    lamha::bench::printFigure(std::string(name) + "_least_ms", milliseconds.front(), 1);
    lamha::bench::printFigure(std::string(name) + "_most_ms", milliseconds.back(), 1);
    return true;
}

auto measureText(
    std::string_view name, std::size_t bytes, std::size_t mostBytes, lamha::TransferOutcome outcome, int runs) -> bool
{
    const QString text = arabicText(bytes);
    const std::string utf8 = text.toStdString();
    lamha::bench::printCount(std::string(name) + "_bytes", static_cast<long long>(utf8.size()));
    const lamha::bench::OtherClientClipboard owner(text);
    if (!owner.ready()) {
        return false;
    }
    const bool read = measure(std::string(name) + "_selection_transfer", runs, [&] {
        const lamha::TransferredText transferred
            = lamha::SelectionTransfer::read(nullptr, lamha::SelectionName::Clipboard, mostBytes, kPatience);
        return transferred.outcome == outcome && (outcome != lamha::TransferOutcome::Text || transferred.utf8 == utf8);
    });
    // Qt reads the whole text whatever its size; the box refuses a long one only after.
    return read && measure(std::string(name) + "_qt_mime_text", runs, [&] {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data != nullptr && data->text().size() == text.size();
    });
}

} // namespace

auto main(int argc, char** argv) -> int
{
    QGuiApplication application(argc, argv);
    constexpr int kDefaultRuns = 7;
    const int runs = argc > 1 ? std::max(1, std::stoi(argv[1])) : kDefaultRuns;
    constexpr std::size_t kSmallMebibytes = 10;
    constexpr std::size_t kLargeMebibytes = 50;
    const bool measured
        = measureText("paste_10mib", kSmallMebibytes * kMebibyte, kMostBytes, lamha::TransferOutcome::Text, runs)
        && measureText("paste_50mib", kLargeMebibytes * kMebibyte, kMostBytes, lamha::TransferOutcome::TooLong, runs);
    return measured ? 0 : 1;
}

/*
 * Tests the trainer by random use. A seeded generator produces operations, Model applies each one
 * to a TrainerState and keeps its own tally of words and page turns, and check compares the two
 * after operations and ticks. The first broken rule comes back as a message. The test then shrinks
 * the recorded operations by replaying shorter lists on fresh trainers, and reports the shortest
 * one found together with its seed.
 */
#include "CountWords.h"
#include "NumberFormat.h"
#include "Passages.h"
#include "RunConstants.h"
#include "TrainerState.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace lamha {
namespace {

// One thing a user or a timer can do to the trainer.
struct Operation {
    // The order matters in two other places: describe uses the value as an index into its names,
    // and randomOperation turns the position of a weight into a Kind. A new kind needs an entry in
    // both.
    enum class Kind : std::uint8_t { Activate, ChooseSpeed, ScrollTicks, ClockTicks, BlinkTick, Stop, Edit, Mode };
    Kind kind;
    std::uint32_t argument; // the speed, the number of ticks, the text's size, the mode
};

auto describe(const Operation& operation) -> std::string
{
    constexpr std::array<const char*, 8> kNames
        = {"activate", "chooseSpeed", "scrollTicks", "clockTicks", "blinkTick", "stop", "edit", "mode"};
    return std::string(kNames.at(static_cast<std::size_t>(operation.kind))) + "(" + std::to_string(operation.argument)
        + ")";
}

// What the rules promise, kept by the test beside the trainer: the words of the passages put up
// since the last start, the pages turned.
class Model {
public:
    explicit Model(TrainerState& state) : state_(state)
    {
        // The callback captures this Model, so the trainer must not be used after the model is
        // gone, and the model must not be moved. Declaring the trainer first and the model second,
        // as the callers do, gives the right lifetimes.
        state_.bindStopRequest([this] { state_.stopRun(); });
    }

    [[nodiscard]] auto steps() const -> std::uint64_t { return steps_; }

    // Applies the operation; returns what went wrong, if anything.
    auto apply(const Operation& operation) -> std::optional<std::string>
    {
        ++steps_;
        switch (operation.kind) {
        case Operation::Kind::Activate:
            state_.activate();
            // Adds to the total instead of setting it, so a second activation counts the first
            // passage again. The turns are left alone; only a new start resets them.
            expectedTotal_ += CountWords(kPassages[0]);
            return check();
        case Operation::Kind::ChooseSpeed:
            // As the window's options do: a click on the option already selected raises nothing.
            if (state_.selectedSpeed() != operation.argument % 9) {
                state_.startRun(operation.argument % 9);
                expectedTotal_ = CountWords(kPassages[0]);
                turns_ = 0;
            }
            return check();
        case Operation::Kind::ScrollTicks:
            // An interval of 0 means the timer is off. A run that stops in the middle of a batch
            // therefore leaves the remaining ticks unused, as a real timer would.
            for (std::uint32_t tick = 0; tick < operation.argument && state_.scrollInterval() != 0; ++tick) {
                // Read before the tick, because a turn is recognized by the page number changing
                // across it.
                const double page = state_.pageNumber();
                const DisplayMode mode = state_.displayMode();
                state_.scrollTick();
                ++steps_;
                if (state_.pageNumber() != page) {
                    ++turns_;
                    // In six-page mode the turn that reaches kAutoStopPage puts up no further
                    // passage, so it adds no words. It still counts as a turn.
                    if (!(mode == DisplayMode::SixPages && state_.pageNumber() == kAutoStopPage)) {
                        // The first turn puts up index 1, and the sixth wraps round to index 0,
                        // the first passage.
                        expectedTotal_ += CountWords(kPassages.at(turns_ % kPassageCount));
                    }
                }
                // Checking after each tick, not after the batch, catches a state that is wrong for
                // a moment and right again later.
                if (auto failure = check()) {
                    return failure;
                }
            }
            return std::nullopt;
        case Operation::Kind::ClockTicks:
            for (std::uint32_t tick = 0; tick < operation.argument && state_.clockInterval() != 0; ++tick) {
                state_.clockTick();
                ++steps_;
                if (auto failure = check()) {
                    return failure;
                }
            }
            return std::nullopt;
        case Operation::Kind::BlinkTick:
            if (state_.blinkInterval() != 0) {
                state_.blinkTick();
                // Demands both directions: the blink is off exactly when the count has reached
                // kBlinkToggles, neither earlier nor later.
                if ((state_.blinkInterval() == 0) != (state_.blinkCount() == kBlinkToggles)) {
                    return "the blink stopped after " + std::to_string(state_.blinkCount()) + " toggles";
                }
                if (state_.blinkInterval() == 0 && !state_.speedVisible()) {
                    return "the blink ended with the result hidden";
                }
            }
            return check();
        case Operation::Kind::Stop: state_.stopRun(); return check();
        case Operation::Kind::Edit:
            // Replaces the whole box with a word of the given length, a lone hyphen between line
            // breaks and a short word. With an argument of 0 the text begins with a space. The
            // expected total is not changed, because an edit affects the words of the page and not
            // those of the run.
            state_.editText({.position = 0,
                .removed = state_.readingText().size(),
                .inserted = std::u16string(operation.argument, u'ب') + u" \r\n-\r\n" + std::u16string(3, u'ت')});
            return check();
        case Operation::Kind::Mode:
            state_.chooseDisplayMode(operation.argument % 2 == 0 ? DisplayMode::SixPages : DisplayMode::Continuous);
            return check();
        }
        return std::nullopt;
    }

private:
    // Returns the first broken rule, or nothing if all hold. It looks only at what the trainer
    // shows and changes nothing, so it can run after any operation.
    [[nodiscard]] auto check() const -> std::optional<std::string>
    {
        const int top = state_.boxTop();
        // The box moves in whole steps between its two ends, and its distance from the home
        // position must be a multiple of kStep.
        if (top < kEndPosition || top > kHomePosition || (kHomePosition - top) % kStep != 0) {
            return "box off its track at " + std::to_string(top);
        }
        // The upper bound is included, so a slot equal to kPassageCount is accepted; it is one
        // past the last index of the passages.
        if (state_.pageSlot() < 0 || state_.pageSlot() > static_cast<int>(kPassageCount)) {
            return "passage slot " + std::to_string(state_.pageSlot());
        }
        if (state_.clockSeconds() < 0 || state_.clockSeconds() >= kClockWrap || state_.clockMinutes() < 0
            || state_.clockMinutes() >= kClockWrap) {
            return "stopwatch shows " + std::to_string(state_.clockMinutes()) + ":"
                + std::to_string(state_.clockSeconds());
        }
        if (state_.totalWords() != expectedTotal_) {
            return "total " + std::to_string(state_.totalWords()) + " instead of " + std::to_string(expectedTotal_);
        }
        if (state_.pageWords() != CountWords(state_.readingText())) {
            return "page count does not match the box";
        }
        const std::u16string& speed = state_.speedText();
        // A plain "0" stands without a suffix and is left out of the checks below.
        if (speed != u"0") {
            if (speed.size() < kSpeedSuffix.size()
                || speed.compare(speed.size() - kSpeedSuffix.size(), kSpeedSuffix.size(), kSpeedSuffix) != 0) {
                return "result without its suffix";
            }
            const std::u16string number = speed.substr(0, speed.size() - kSpeedSuffix.size());
            const bool noTime = parseNumber(state_.elapsedMinutesText()) == 0.0;
            // The part before the suffix must be empty exactly when the elapsed minutes read as
            // zero, as no speed can be worked out then. Otherwise it has to parse as a number.
            if (noTime != number.empty() || (!number.empty() && !parseNumber(number))) {
                return "result is not a number";
            }
        }
        return std::nullopt;
    }

    TrainerState& state_;
    // Set anew by a change of speed, and increased by an activation or by a turn that puts up a
    // passage.
    std::int64_t expectedTotal_ = 0;
    std::uint64_t turns_ = 0;
    std::uint64_t steps_ = 0;
};

// Starts from a new trainer and model each time, so the outcome depends on the list alone.
// Shrinking relies on that.
auto replay(const std::vector<Operation>& operations) -> std::optional<std::string>
{
    TrainerState state;
    Model model(state);
    for (const Operation& operation : operations) {
        if (auto failure = model.apply(operation)) {
            return failure;
        }
    }
    return std::nullopt;
}

// The shortest sequence found that still fails: drops runs of operations, halving the run
// length until single operations, while the failure stays.
auto shrink(std::vector<Operation> operations) -> std::vector<Operation>
{
    // Eight operations are tried in runs of 4, then 2, then 1; halving 1 gives 0 and ends the
    // loop. A list of one operation is returned as it is.
    for (std::size_t chunk = operations.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start + chunk <= operations.size();) {
            std::vector<Operation> shorter(operations.begin(), operations.begin() + static_cast<std::ptrdiff_t>(start));
            shorter.insert(
                shorter.end(), operations.begin() + static_cast<std::ptrdiff_t>(start + chunk), operations.end());
            // Any failure counts, even with a different message from the first. After a removal
            // start stays where it is, because the next operations have moved into that place.
            if (replay(shorter)) {
                operations = std::move(shorter);
            } else {
                start += chunk;
            }
        }
    }
    return operations;
}

auto randomOperation(std::mt19937_64& generator) -> Operation
{
    // The weights follow the order of Kind and add up to 93. Scroll ticks come up in about 43 of
    // 100 draws, so that runs get far enough to turn pages, while an activation is rare.
    std::discrete_distribution<int> kind({1, 6, 40, 20, 12, 6, 4, 4});
    std::uniform_int_distribution<std::uint32_t> small(0, 9);
    std::uniform_int_distribution<std::uint32_t> ticks(1, 300);
    std::uniform_int_distribution<std::uint32_t> textSize(0, 2000);
    switch (static_cast<Operation::Kind>(kind(generator))) {
    case Operation::Kind::Activate: return {Operation::Kind::Activate, 0};
    case Operation::Kind::ChooseSpeed: return {Operation::Kind::ChooseSpeed, small(generator)};
    case Operation::Kind::ScrollTicks: return {Operation::Kind::ScrollTicks, ticks(generator)};
    case Operation::Kind::ClockTicks: return {Operation::Kind::ClockTicks, ticks(generator)};
    case Operation::Kind::BlinkTick: return {Operation::Kind::BlinkTick, 0};
    case Operation::Kind::Stop: return {Operation::Kind::Stop, 0};
    case Operation::Kind::Edit: return {Operation::Kind::Edit, textSize(generator)};
    case Operation::Kind::Mode: return {Operation::Kind::Mode, small(generator)};
    }
    return {Operation::Kind::Stop, 0};
}

TEST(TrainerModel, RandomUseKeepsEveryPromise)
{
    constexpr std::uint64_t kSeeds = 40;
    constexpr std::size_t kOperationsPerSeed = 1500;
    std::uint64_t steps = 0;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        // The seed fixes the whole sequence, so a reported seed fails again with the same standard
        // library; the distributions may differ between libraries.
        std::mt19937_64 generator(seed);
        std::vector<Operation> operations;
        TrainerState state;
        Model model(state);
        for (std::size_t step = 0; step < kOperationsPerSeed; ++step) {
            // Recorded before it is applied, so that the list handed to shrink includes the
            // operation that failed.
            operations.push_back(randomOperation(generator));
            if (const auto failure = model.apply(operations.back())) {
                std::ostringstream shortest;
                for (const Operation& operation : shrink(operations)) {
                    shortest << ' ' << describe(operation);
                }
                FAIL() << "seed " << seed << ": " << *failure << "\n  shortest sequence:" << shortest.str();
            }
        }
        steps += model.steps();
    }
    // Each tick counts as one operation, each checked.
    std::cout << "operations checked: " << steps << '\n';
    // The 40 seeds give only 60,000 operations, so the rest must come from ticks. The bound fails
    // if the timers hardly ever run and the test checks little.
    EXPECT_GT(steps, 1'000'000U);
}

} // namespace
} // namespace lamha

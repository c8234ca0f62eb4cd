/*
 * Turns a learner's choice of passage set into a text for the trainer. chooseSetText settles the
 * set's number, directly or from the journal, and chosenSetText builds the text. For the set read
 * longest ago, that text's followRun calls chooseSetText again, so a later run can get another
 * set.
 */
#include "ChosenSetText.h"

#include "Journal.h"
#include "SetReadLongestAgo.h"

#include <string>
#include <utility>
#include <vector>

namespace lamha {

auto chosenSetText(JournalKeeper& keeper, const PassageSetChoice& choice, std::size_t set) -> ChosenText
{
    ChosenText text{
        .source = passageSetSource(set, choice.vowelMarks),
        .firstPage = 0,
        .file = {},
        .keepPlace = {},
        .setChoice = choice,
        .followRun = {},
    };
    // One fixed set leaves followRun empty, as there is nothing to pick again.
    if (choice.kind == SetChoiceKind::SetReadLongestAgo) {
        text.followRun = [&keeper, choice](TextChoice choose) { chooseSetText(keeper, choice, std::move(choose)); };
    }
    return text;
}

void chooseSetText(JournalKeeper& keeper, const PassageSetChoice& choice, TextChoice choose)
{
    if (choice.kind == SetChoiceKind::OneSet) {
        // Called before this function returns, unlike the way through the journal below, which
        // answers later.
        choose(chosenSetText(keeper, choice, choice.set));
        return;
    }
    // The keeper works in order: a run handed to it before this is among the runs read here.
    keeper.perform([&keeper, choice, choose = std::move(choose)](Journal& journal) mutable {
        std::vector<std::string> fingerprints;
        for (const TextIdentity& set : programSets()) {
            fingerprints.push_back(set.fingerprint);
        }
        const JournalOutcome<std::vector<std::string>> read
            = journal.readNewestFirst(TextSource::BuiltInPassages, fingerprints);
        const std::size_t set = read.done() ? setToRead(choice, *read.value) : kFirstPassageSet;
        return std::function<void()>(
            [&keeper, choice, set, choose = std::move(choose)] { choose(chosenSetText(keeper, choice, set)); });
    });
}

} // namespace lamha

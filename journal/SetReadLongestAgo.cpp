#include "SetReadLongestAgo.h"

#include "BuiltInPassages.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace lamha {

auto setReadLongestAgo(std::span<const JournalEntry> oldestFirst, std::span<const TextIdentity> sets) -> std::size_t
{
    if (sets.empty()) {
        throw std::invalid_argument("no set of passages to choose from");
    }
    std::vector<bool> met(sets.size(), false);
    std::size_t metSoFar = 0;
    std::size_t lastMet = 0;
    for (auto entry = oldestFirst.rbegin(); entry != oldestFirst.rend() && metSoFar < sets.size(); ++entry) {
        if (entry->run.source != TextSource::BuiltInPassages) {
            continue;
        }
        const auto set = std::find_if(sets.begin(), sets.end(), [&entry](const TextIdentity& identity) {
            return identity.kind == TextSource::BuiltInPassages && identity.fingerprint == entry->run.textFingerprint;
        });
        const auto place = static_cast<std::size_t>(set - sets.begin());
        if (set != sets.end() && !met.at(place)) {
            met.at(place) = true;
            ++metSoFar;
            lastMet = place;
        }
    }
    const auto neverRead = std::find(met.begin(), met.end(), false);
    return neverRead != met.end() ? static_cast<std::size_t>(neverRead - met.begin()) : lastMet;
}

auto setToRead(const PassageSetChoice& choice, std::span<const JournalEntry> oldestFirst) -> std::size_t
{
    if (choice.kind == SetChoiceKind::OneSet) {
        return choice.set;
    }
    std::vector<TextIdentity> sets;
    for (const PassageSetListing& listing : BuiltInPassages::sets()) {
        sets.push_back(BuiltInPassages::set(listing.number).identity());
    }
    return BuiltInPassages::sets()[setReadLongestAgo(oldestFirst, sets)].number;
}

} // namespace lamha

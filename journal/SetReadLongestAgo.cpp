/*
 * Chooses the set of passages to read next by marking which of the sets offered appear in the
 * reading history. setToRead returns an explicit choice unchanged; otherwise it lets
 * setReadLongestAgo pick among programSets.
 */
#include "SetReadLongestAgo.h"

#include "BuiltInPassages.h"

#include <algorithm>
#include <stdexcept>

namespace lamha {

auto setReadLongestAgo(std::span<const std::string> readNewestFirst, std::span<const TextIdentity> sets) -> std::size_t
{
    if (sets.empty()) {
        throw std::invalid_argument("no set of passages to choose from");
    }
    // For a fingerprint of no set offered this gives sets.size(), which the loop below skips.
    const auto placeOf = [&sets](const std::string& fingerprint) {
        return static_cast<std::size_t>(std::find_if(sets.begin(), sets.end(), [&fingerprint](const TextIdentity& set) {
            return set.kind == TextSource::BuiltInPassages && set.fingerprint == fingerprint;
        }) - sets.begin());
    };
    std::vector<bool> read(sets.size(), false);
    std::size_t longestAgo = 0;
    for (const std::string& fingerprint : readNewestFirst) {
        // Only the first mention of a set, its newest run, counts, so the last set to be marked is
        // the one read longest ago: places 1, 0, 1, 2 end with 2.
        if (const std::size_t place = placeOf(fingerprint); place < sets.size() && !read.at(place)) {
            read.at(place) = true;
            longestAgo = place;
        }
    }
    const auto neverRead = std::find(read.begin(), read.end(), false);
    return neverRead != read.end() ? static_cast<std::size_t>(neverRead - read.begin()) : longestAgo;
}

auto programSets() -> std::vector<TextIdentity>
{
    std::vector<TextIdentity> sets;
    for (const PassageSetListing& listing : BuiltInPassages::sets()) {
        sets.push_back(BuiltInPassages::set(listing.number).identity());
    }
    return sets;
}

auto setToRead(const PassageSetChoice& choice, std::span<const std::string> readNewestFirst) -> std::size_t
{
    if (choice.kind == SetChoiceKind::OneSet) {
        return choice.set;
    }
    // The place found can index sets() because programSets goes through the same list in order.
    return BuiltInPassages::sets()[setReadLongestAgo(readNewestFirst, programSets())].number;
}

} // namespace lamha

/*
 * Pairs each set's listing with its passages by their place in two parallel arrays and serves them
 * as page sources. A set is built from an index counted from 0, and its identity is derived from
 * the listing and pages found there. Callers then ask for a set by a number counted from 1, but
 * for its pages by an index counted from 0.
 */
#include "BuiltInPassages.h"

#include "Passages.h"
#include "TextFingerprint.h"

#include <array>
#include <stdexcept>
#include <string>

namespace lamha {
namespace {

// The sets in the order of kPassageSets; the names are those the question bank files each
// set's questions under.
constexpr std::array<PassageSetListing, kPassageSetCount> kListings = {{
    {.number = 1, .name = kBuiltInSet, .title = kBuiltInTitle, .subjects = u"القراءة والكتب"},
    {.number = 2, .name = "set-2", .title = u"من عجائب الطبيعة", .subjects = u"العلوم والطبيعة"},
    {.number = 3, .name = "set-3", .title = u"مدن لها تاريخ", .subjects = u"التاريخ والأماكن"},
    {.number = 4, .name = "set-4", .title = u"في الصحة والعمل", .subjects = u"الصحة والعمل"},
    {.number = 5, .name = "set-5", .title = u"أعلام من تراثنا", .subjects = u"اللغة والأدب والسير"},
}};

auto identityOf(const PassageSetListing& listing, std::span<const std::u16string_view> pages) -> TextIdentity
{
    return {.kind = TextSource::BuiltInPassages,
        .title = std::u16string(listing.title),
        .fingerprint = textFingerprint(pages),
        .pageCount = static_cast<std::int64_t>(pages.size())};
}

} // namespace

// The members are initialized in the order the class declares them, so listing_ and pages_ are
// ready when identityOf reads them; identity_ must stay declared last.
BuiltInPassages::BuiltInPassages(std::size_t index)
    : listing_(kListings.at(index)), pages_(kPassageSets.at(index).passages), identity_(identityOf(listing_, pages_))
{
}

auto BuiltInPassages::source() -> const BuiltInPassages&
{
    return set(kFirstPassageSet);
}

// The first call, whichever number it asks for, builds all five sets and so fingerprints the
// passages of each.
auto BuiltInPassages::set(std::size_t number) -> const BuiltInPassages&
{
    // Made on first use, each once; none of them is destroyed before the program ends.
    static const std::array<BuiltInPassages, kPassageSetCount> all
        = {BuiltInPassages(0), BuiltInPassages(1), BuiltInPassages(2), BuiltInPassages(3), BuiltInPassages(4)};
    // Zero has to be refused before the subtraction below, where an unsigned number would wrap
    // around; number 3 gives all[2].
    if (number < kFirstPassageSet || number > all.size()) {
        throw std::out_of_range("the program has five sets of passages: " + std::to_string(number));
    }
    return all.at(number - kFirstPassageSet);
}

auto BuiltInPassages::sets() -> std::span<const PassageSetListing>
{
    return kListings;
}

auto BuiltInPassages::pageCount() const -> std::size_t
{
    return pages_.size();
}

auto BuiltInPassages::page(std::size_t index) const -> std::u16string_view
{
    if (index >= pages_.size()) {
        throw std::out_of_range("a set of passages has six pages");
    }
    return pages_[index];
}

auto BuiltInPassages::passage(std::size_t index) const -> std::optional<PassageId>
{
    if (index >= pages_.size()) {
        throw std::out_of_range("a set of passages has six pages");
    }
    // Index 0 of the second set gives {"set-2", 1}.
    return PassageId{.set = std::string(listing_.name), .number = index + 1};
}

} // namespace lamha

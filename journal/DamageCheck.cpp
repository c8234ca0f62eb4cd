#include "DamageCheck.h"

#include <sqlite3.h>

namespace lamha {

namespace {

// How many of SQLite's steps the check takes between looks at whether it is to stop.
constexpr int kStepsBetweenLooks = 1000;

auto stopIfAsked(void* stopped) -> int
{
    return static_cast<const std::atomic<bool>*>(stopped)->load() ? 1 : 0;
}

} // namespace

DamageCheck::DamageCheck(const std::filesystem::path& file, std::chrono::milliseconds patience)
    : database_(file, OpenMode::ReadOnly, patience)
{
    // An interruption given before the check has started its statement would be lost; the
    // check looks at this flag as it goes instead.
    if (database_.handle() != nullptr) {
        sqlite3_progress_handler(database_.handle(), kStepsBetweenLooks, stopIfAsked, &stopped_);
    }
    finding_ = std::async(std::launch::async,
        [this] { return database_.openCode() != SQLITE_OK ? database_.openCode() : database_.quickCheck(); });
}

DamageCheck::~DamageCheck()
{
    if (finding_.valid()) {
        stopped_ = true;
        finding_.wait();
    }
}

auto DamageCheck::isDone() const -> bool
{
    return finding_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

auto DamageCheck::finding() -> int
{
    return finding_.get();
}

auto DamageCheck::systemError() const -> int
{
    return database_.systemError();
}

} // namespace lamha

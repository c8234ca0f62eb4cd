#include "DamageCheck.h"

#include <sqlite3.h>

#include <string>

namespace lamha {

DamageCheck::DamageCheck(const std::filesystem::path& file, std::chrono::milliseconds patience)
    : database_(file, OpenMode::ReadOnly, patience)
{
    finding_ = std::async(std::launch::async, [this] {
        int code = database_.openCode();
        std::string answer;
        if (code == SQLITE_OK) {
            code = database_.textOf("PRAGMA quick_check", answer);
        }
        if (code == SQLITE_OK && answer != "ok") {
            code = SQLITE_CORRUPT;
        }
        return code;
    });
}

DamageCheck::~DamageCheck()
{
    if (finding_.valid()) {
        sqlite3_interrupt(database_.handle());
        finding_.wait();
    }
}

auto DamageCheck::isDone() const -> bool
{
    return !finding_.valid() || finding_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

auto DamageCheck::finding() -> int
{
    if (!finding_.valid()) {
        return lastFinding_;
    }
    lastFinding_ = finding_.get();
    return lastFinding_;
}

auto DamageCheck::systemError() const -> int
{
    return database_.systemError();
}

} // namespace lamha

#pragma once

#include "SqliteDatabase.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>

namespace lamha {

// SQLite's quick check of a journal's file, run from the moment it is made on a thread and a
// read-only connection of its own, so that a reading need not wait for it: it reads the whole
// file, some 140 ms for a journal of 100,000 runs. It changes nothing and tells nothing while
// it runs; finding() waits for it. Destroying it stops a check under way.
class DamageCheck {
public:
    DamageCheck(const std::filesystem::path& file, std::chrono::milliseconds patience);
    ~DamageCheck();
    DamageCheck(const DamageCheck&) = delete;
    DamageCheck(DamageCheck&&) = delete;
    auto operator=(const DamageCheck&) -> DamageCheck& = delete;
    auto operator=(DamageCheck&&) -> DamageCheck& = delete;

    // Whether the finding has come; until it is taken.
    [[nodiscard]] auto isDone() const -> bool;
    // What the check found (SqliteDatabase::quickCheck), waiting for it; taken once.
    auto finding() -> int;
    // The operating system's error number of a failure that stopped the check.
    [[nodiscard]] auto systemError() const -> int;

private:
    SqliteDatabase database_;
    std::atomic<bool> stopped_ = false;
    std::future<int> finding_;
};

} // namespace lamha

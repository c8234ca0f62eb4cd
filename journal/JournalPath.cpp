#include "JournalPath.h"

#include <cstdlib>

namespace lamha {
namespace {

auto variable(const char* name) -> std::string
{
    // Read once per journal, on the thread that opens it; nothing in the program sets it.
    const char* value = std::getenv(name); // NOLINT(concurrency-mt-unsafe)
    return value != nullptr ? std::string(value) : std::string();
}

} // namespace

auto journalPath(const DataFolders& folders) -> std::optional<std::filesystem::path>
{
    const std::filesystem::path dataHome(folders.xdgDataHome);
    const std::filesystem::path home(folders.home);
    std::filesystem::path base;
    if (dataHome.is_absolute()) {
        base = dataHome;
    } else if (home.is_absolute()) {
        base = home / ".local" / "share";
    } else {
        return std::nullopt;
    }
    return base / "lamha" / "journal.sqlite3";
}

auto dataFoldersOfThisProcess() -> DataFolders
{
    return {variable("XDG_DATA_HOME"), variable("HOME")};
}

} // namespace lamha

#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace lamha {

// The two variables of the environment that place the user's data, as the environment gives
// them: empty when unset.
struct DataFolders {
    std::string xdgDataHome;
    std::string home;
};

// Where the journal lives, by the XDG base directory rules: $XDG_DATA_HOME/lamha/journal.sqlite3
// when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/lamha/journal.sqlite3; none
// when neither names an absolute folder. {"", "/home/salma"} gives
// /home/salma/.local/share/lamha/journal.sqlite3; {"data", "/home/salma"} too, since a
// relative XDG_DATA_HOME is to be ignored.
auto journalPath(const DataFolders& folders) -> std::optional<std::filesystem::path>;

// The folders this process's environment names.
auto dataFoldersOfThisProcess() -> DataFolders;

} // namespace lamha

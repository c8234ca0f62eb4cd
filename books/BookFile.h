#pragma once

#include "OpenProblem.h"

#include <filesystem>
#include <string>
#include <variant>

namespace lamha {

// The bytes of the file at path, read whole, or why they were not: only a regular file is
// opened, and it is told so by its type before any open (a FIFO opened for reading would wait
// for a writer for good, a device might never end). The open itself does not wait either, and
// the file is checked again once open, in case it was swapped meanwhile. Over
// kMaximumBookBytes, it is refused before it is read.
auto readBookFile(const std::filesystem::path& path) -> std::variant<std::string, OpenProblem>;

} // namespace lamha

#pragma once

#include "JournalEntry.h"

#include <string>
#include <string_view>
#include <vector>

namespace lamha {

// The journal as a spreadsheet opens it: UTF-8 after a byte-order mark (without which common
// spreadsheet programs read the Arabic as another encoding), a header row of Arabic column
// names, then one row per run in the order given, fields separated by commas and rows ended
// by CR LF. A field holding a comma, a quote or a line break is quoted, its quotes doubled
// (RFC 4180). The result is the text the window showed, "397.173999385652", untouched. The last
// three columns hold the comprehension check of a run: its percentage as a whole number ("78"),
// its effective speed as a person reads it, whole ("309"), and that speed to the last digit the
// check worked out ("308.913110633285"), for whoever works on with the figures; all three are
// empty for a run without one.
// The opening of the user's own text, and the title it gives the text, are written without
// control characters other than tabs and line breaks, and with an apostrophe before them when
// they begin as a formula does (=, +, -, @, a tab, a carriage return), so that a spreadsheet
// shows them and runs nothing.
auto journalCsv(const std::vector<JournalEntry>& entries) -> std::string;

// One field as RFC 4180 writes it: «a,b» becomes «"a,b"», «say "hi"» becomes «"say ""hi"""».
auto csvField(std::string_view text) -> std::string;

} // namespace lamha

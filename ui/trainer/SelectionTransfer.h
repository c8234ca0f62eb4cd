#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <string>

namespace lamha {

enum class SelectionName : std::uint8_t { Clipboard, Primary };

enum class TransferOutcome : std::uint8_t {
    Text, // the owner's text, possibly empty
    NoText, // no client owns the selection, or its owner refused every text form asked for
    TooLong, // longer than the most asked for: by the size the owner announced, or by what came
    Failed, // no connection, an X error, the owner went away or kept silent for longer than the patience
};

struct TransferredText {
    TransferOutcome outcome = TransferOutcome::Failed;
    std::string utf8; // holds the text only when the outcome is Text
};

// Reads the text of an X selection (the clipboard, or the primary selection of the text last
// marked) from the client that owns it, over an X connection of its own, so that a worker thread
// can wait for a large transfer while the window's thread goes on answering its events.
//
// It asks the owner for UTF8_STRING, then text/plain;charset=utf-8, then STRING (Latin-1, which
// it converts to UTF-8), and takes the first form the owner gives. A large text comes in
// increments (INCR): the owner first announces its size, and a text announced longer than
// mostBytes is refused at once, before any of it is sent; a text that keeps coming past
// mostBytes is refused as soon as it does. The patience is counted afresh from every answer of
// the owner, so a long transfer that keeps coming is never cut short.
//
// The bytes come as the owner sent them: a text with NUL bytes or invalid UTF-8 is not
// mended here. It keeps nothing between reads and takes no selection itself.
class SelectionTransfer {
public:
    // Blocks the calling thread until the text has come or the read has failed, or, within some
    // fifty milliseconds, until stop is requested (Failed). displayName is as for xcb_connect:
    // nullptr names $DISPLAY.
    static auto read(const char* displayName, SelectionName name, std::size_t mostBytes,
        std::chrono::milliseconds patience, std::stop_token stop = {}) -> TransferredText;

private:
    // One read: its connection, its window and how far the owner's answer has come. In
    // SelectionTransfer.cpp, so that only this file sees the X protocol's library.
    class Reading;
};

} // namespace lamha

#pragma once

#include "SelectionTransfer.h"

#include <QClipboard>
#include <QFuture>
#include <QString>

#include <chrono>
#include <cstddef>
#include <stop_token>

namespace lamha {

// A text read from the clipboard or the primary selection, or why none was.
struct ClipboardText {
    TransferOutcome outcome = TransferOutcome::Failed;
    QString text;
};

// Reads another X client's clipboard on a pool thread, over a connection of its own
// (SelectionTransfer), so that the transfer of a big text holds up no event of the window, and
// a text longer than mostBytes is refused as soon as its owner announces its size. It reads
// nothing where Qt's own reading is as quick: on another platform than X, or when the program
// itself holds the text; the caller then lets Qt read it.
class ClipboardReader {
public:
    // Patience with an owner that stops answering: Qt's own.
    static constexpr std::chrono::milliseconds kPatience{5000};

    [[nodiscard]] static auto readsElsewhere(QClipboard::Mode mode) -> bool;
    // The reading, started; for a mode readsElsewhere says yes to. A stop requested ends it
    // within some fifty milliseconds, with nothing read.
    [[nodiscard]] static auto read(QClipboard::Mode mode, std::size_t mostBytes, std::stop_token stop)
        -> QFuture<ClipboardText>;
};

} // namespace lamha

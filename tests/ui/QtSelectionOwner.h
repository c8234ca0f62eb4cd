#pragma once

#include "SelectionTransfer.h"

#include <QProcess>
#include <QTemporaryDir>

#include <string>

namespace lamha::testing {

// Another program that owns the clipboard or the primary selection with a text, as a Qt program
// the user copies from does: the helper clipboard_owner, started with the text in a file of its
// own. It answers with Qt's own selection transfer, in increments for a large text, until it is
// destroyed. A program of its own, so that a transfer the reader gives up stays the owner's
// business, as with any other program: Qt keeps such a transfer for seconds.
class QtSelectionOwner {
public:
    QtSelectionOwner(const std::string& utf8, SelectionName name);
    QtSelectionOwner(const QtSelectionOwner&) = delete;
    QtSelectionOwner(QtSelectionOwner&&) = delete;
    auto operator=(const QtSelectionOwner&) -> QtSelectionOwner& = delete;
    auto operator=(QtSelectionOwner&&) -> QtSelectionOwner& = delete;
    ~QtSelectionOwner();

    // Whether the helper told that the X server named it the selection's owner.
    [[nodiscard]] auto ready() const -> bool { return ready_; }
    // What the helper said on its standard error, to show when it never got ready.
    [[nodiscard]] auto complaint() -> QByteArray { return owner_.readAllStandardError(); }

private:
    QTemporaryDir folder_;
    QProcess owner_;
    bool ready_ = false;
};

} // namespace lamha::testing

#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

namespace lamha::bench {

// Another X client holding a text on the clipboard, for as long as it lives: the program
// clipboard_owner, beside the benchmark, started with the text in a file of its own. A paste
// then takes the text through the X server's selection transfer, as from any other program.
class OtherClientClipboard {
public:
    explicit OtherClientClipboard(const QString& text);
    OtherClientClipboard(const OtherClientClipboard&) = delete;
    OtherClientClipboard(OtherClientClipboard&&) = delete;
    auto operator=(const OtherClientClipboard&) -> OtherClientClipboard& = delete;
    auto operator=(OtherClientClipboard&&) -> OtherClientClipboard& = delete;
    ~OtherClientClipboard();

    [[nodiscard]] auto ready() const -> bool { return ready_; }
    [[nodiscard]] auto process() const -> pid_t { return static_cast<pid_t>(owner_.processId()); }

private:
    QTemporaryDir folder_;
    QProcess owner_;
    bool ready_ = false;
};

} // namespace lamha::bench

#pragma once

#include "FrameWatcher.h"
#include "XTestKeyboard.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QTextDocument;
class QWidget;

namespace lamha::bench {

// Drives a text box through the X server as a user does, key by key with XTest, and times
// each key from the moment it is sent to the end of the first frame of the box's window
// painted after the box's text changed: what a user waits for. A count box, when given, is
// read at that frame and must show the count expected; when it does not, the driver waits a
// while longer for it, so that a late count is seen as such and the steps after it are not
// thrown off. The box's window must have the input focus, and the box Qt's focus.
class TypingDriver : public QObject {
public:
    enum class Control { Up, Held };
    struct Step {
        double milliseconds = 0; // from the key's press to the frame that shows its change
        bool changed = false; // the text changed and a frame showed it before the deadline
        bool countRight = true; // the count box showed the count expected at that frame
    };

    TypingDriver(const QWidget& window, QPlainTextEdit& box, const QLineEdit* count, XTestKeyboard& keyboard);

    // A key that changes the text (a letter, a paste, a deletion), measured. The count is the
    // one the count box must show after it.
    auto step(KeySymbol key, Control control, std::optional<long long> count) -> Step;
    // A key that changes no text (select all): pressed and released, and waited for.
    void tap(KeySymbol key, Control control);

protected:
    auto eventFilter(QObject* watched, QEvent* event) -> bool override;

private:
    void press(KeySymbol key, Control control);
    void releaseAndWait(KeySymbol key, Control control);
    [[nodiscard]] auto countShown() const -> QString;
    void watchDocument();

    QPlainTextEdit& box_;
    const QTextDocument* document_ = nullptr; // the box's document, whose changes are watched
    QMetaObject::Connection documentChanges_;
    const QLineEdit* count_;
    XTestKeyboard& keyboard_;
    QElapsedTimer clock_;
    bool changed_ = false;
    std::optional<double> shownAt_;
    long long releases_ = 0;
    long long controlPresses_ = 0;
    FrameWatcher watcher_;
};

} // namespace lamha::bench

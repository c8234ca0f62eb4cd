#include "TypingDriver.h"

#include "XTestKeyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>

#include <X11/keysym.h>

#include <functional>
#include <iostream>

namespace lamha::bench {
namespace {

constexpr int kStepDeadlineMilliseconds = 120'000; // a paste of megabytes may take seconds
constexpr int kLateCountMilliseconds = 5'000;
constexpr int kHeartbeatMilliseconds = 20;

// Handles events until the condition holds or the deadline has passed; says which.
auto await(const std::function<bool()>& condition, int deadlineMilliseconds) -> bool
{
    QElapsedTimer waited;
    waited.start();
    QTimer heartbeat; // so that the wait wakes up to look at the clock even when nothing happens
    heartbeat.start(kHeartbeatMilliseconds);
    while (!condition()) {
        if (waited.elapsed() > deadlineMilliseconds) {
            return false;
        }
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace

TypingDriver::TypingDriver(const QWidget& window, QPlainTextEdit& box, const QLineEdit* count, XTestKeyboard& keyboard)
    : box_(box), count_(count), keyboard_(keyboard), watcher_(window, [this] {
          // A box may be given a new document rather than change its own, as Lamha's is given
          // one built on another thread for a big paste.
          if (box_.document() != document_) {
              watchDocument();
              changed_ = true;
          }
          if (changed_ && !shownAt_) {
              shownAt_ = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
          }
      })
{
    watchDocument();
    QApplication::instance()->installEventFilter(this);
}

// Connected after the window's own handlers, so it runs once the window has seen the change.
// The document's signal, not the box's: a box may keep its own signals quiet while it sets a
// big paste's text anew, as Lamha's does.
void TypingDriver::watchDocument()
{
    disconnect(documentChanges_);
    document_ = box_.document();
    documentChanges_ = connect(box_.document(), &QTextDocument::contentsChanged, this, [this] { changed_ = true; });
}

auto TypingDriver::eventFilter(QObject* watched, QEvent* event) -> bool
{
    // A key event goes first to the window, then to the focused widget: counted there, once.
    if (event->type() == QEvent::KeyRelease && watched == QApplication::focusWidget()) {
        ++releases_;
    }
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget()
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control) {
        ++controlPresses_;
    }
    return false;
}

auto TypingDriver::countShown() const -> QString
{
    return count_ != nullptr ? count_->text() : QString();
}

void TypingDriver::press(KeySymbol key, Control control)
{
    if (control == Control::Held) {
        // A hand holds Ctrl down before it strikes the letter: the window has seen it go down
        // first. Sent at once, the letter now and then reached the box as a plain letter.
        const long long wanted = controlPresses_ + 1;
        keyboard_.press(XK_Control_L);
        if (!await([this, wanted] { return controlPresses_ >= wanted; }, kStepDeadlineMilliseconds)) {
            std::cerr << "the Ctrl key's press never reached the window\n";
        }
    }
    changed_ = false;
    shownAt_.reset();
    clock_.start();
    keyboard_.press(key);
}

void TypingDriver::releaseAndWait(KeySymbol key, Control control)
{
    const long long wanted = releases_ + (control == Control::Held ? 2 : 1);
    keyboard_.release(key);
    if (control == Control::Held) {
        keyboard_.release(XK_Control_L);
    }
    if (!await([this, wanted] { return releases_ >= wanted; }, kStepDeadlineMilliseconds)) {
        std::cerr << "a key's release never reached the window\n";
    }
}

auto TypingDriver::step(KeySymbol key, Control control, std::optional<long long> count) -> Step
{
    press(key, control);
    Step result;
    result.changed = await([this] { return shownAt_.has_value(); }, kStepDeadlineMilliseconds);
    result.milliseconds = shownAt_.value_or(static_cast<double>(clock_.nsecsElapsed()) / 1e6);
    if (count) {
        const QString expected = QString::number(*count);
        const QString atFrame = countShown();
        result.countRight = atFrame == expected;
        if (!result.countRight) {
            const bool late = await([this, &expected] { return countShown() == expected; }, kLateCountMilliseconds);
            std::cerr << "the count showed " << atFrame.toStdString() << " where " << *count << " was due"
                      << (late ? "; it came later" : "") << '\n';
        }
    }
    if (!result.changed) {
        std::cerr << "a key changed nothing that a frame showed\n";
    }
    releaseAndWait(key, control);
    return result;
}

void TypingDriver::tap(KeySymbol key, Control control)
{
    press(key, control);
    releaseAndWait(key, control);
}

} // namespace lamha::bench

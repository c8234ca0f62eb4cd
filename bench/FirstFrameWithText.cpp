/*
 * Waits for the frame that puts the expected text on the screen, prints its figures and ends the
 * program. The watcher calls back after each painted frame, and one that fails a check leaves the
 * next to be tried. The one that passes starts a zero timer, whose timeout ends the event loop.
 */
#include "FirstFrameWithText.h"
#include "ProcessMemory.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <iostream>
#include <utility>

namespace lamha::bench {
namespace {

auto steadyNanoseconds() -> long long
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A round trip through a document gives the text the line ends the box will give back: "a\r\nb"
// becomes "a\nb", and would never match otherwise.
auto asText(const QString& text) -> QString
{
    QTextDocument document;
    document.setPlainText(text);
    return document.toPlainText();
}

} // namespace

FirstFrameWithText::FirstFrameWithText(QWidget& window, QString boxName, const QString& text)
    : QObject(&window), window_(window), boxName_(std::move(boxName)), text_(asText(text)),
      watcher_(window, [this] { afterFrame(); })
{
    // Once the frame's event is over. exit, not quit: quit would close the window, and the
    // trainer says goodbye first.
    exit_.setSingleShot(true);
    connect(&exit_, &QTimer::timeout, this, [] {
        std::cout << "quit_ns " << steadyNanoseconds() << std::endl;
        QCoreApplication::exit(0);
    });
}

void FirstFrameWithText::afterFrame()
{
    if (done_) {
        return;
    }
    // Read before the grabs, so that their time is not in the figure.
    const long long frame = steadyNanoseconds();
    const auto peak = static_cast<long long>(statusKibibytes("VmHWM"));
    if (watcher_.frames() == 1) {
        firstFrame_ = frame;
    }
    auto* box
        = boxName_.isEmpty() ? qobject_cast<QPlainTextEdit*>(&window_) : window_.findChild<QPlainTextEdit*>(boxName_);
    if (box == nullptr || box->toPlainText() != text_ || window_.screen() == nullptr) {
        return;
    }
    const QWidget* area = box->viewport();
    const QRect place(area->mapTo(&window_, QPoint(0, 0)), area->size());
    const QImage shown = window_.screen()
                             ->grabWindow(window_.winId(), place.x(), place.y(), place.width(), place.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    // Both images take one format, as QImages of different formats compare unequal.
    const QImage fresh = box->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown != fresh) {
        return;
    }
    // Frames may still come before the timer fires; this keeps them from printing again.
    done_ = true;
    // The watcher has already counted this frame: text shown at the third gives 3 - 1 = 2.
    std::cout << "frame_ns " << frame << "\nfirst_frame_ns " << firstFrame_ << "\nframes_before "
              << watcher_.frames() - 1 << "\nframe_peak_kib " << peak << '\n';
    exit_.start(0);
}

} // namespace lamha::bench

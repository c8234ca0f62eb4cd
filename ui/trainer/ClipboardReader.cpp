#include "ClipboardReader.h"

#include "FreedMemory.h"

#include <QByteArrayView>
#include <QGuiApplication>
#include <QtConcurrent/QtConcurrent>

#include <X11/Xlib.h>

#include <string>

namespace lamha {
namespace {

// A text whose memory is worth a pass over the free memory to hand back.
constexpr std::size_t kBigText = std::size_t{1} << 20;

// The X display Qt opened, whichever way it was named (DISPLAY, or -display on the command
// line); empty when Qt does not say.
auto displayName() -> std::string
{
    const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* const display = x11 != nullptr ? x11->display() : nullptr;
    return display != nullptr ? std::string(XDisplayString(display)) : std::string();
}

} // namespace

auto ClipboardReader::readsElsewhere(QClipboard::Mode mode) -> bool
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || displayName().empty()) {
        return false;
    }
    switch (mode) {
    case QClipboard::Clipboard: return !clipboard->ownsClipboard();
    case QClipboard::Selection: return clipboard->supportsSelection() && !clipboard->ownsSelection();
    case QClipboard::FindBuffer: break;
    }
    return false;
}

auto ClipboardReader::read(QClipboard::Mode mode, std::size_t mostBytes, std::stop_token stop) -> QFuture<ClipboardText>
{
    const SelectionName name = mode == QClipboard::Selection ? SelectionName::Primary : SelectionName::Clipboard;
    return QtConcurrent::run([display = displayName(), name, mostBytes, stop = std::move(stop)]() -> ClipboardText {
        TransferredText read = SelectionTransfer::read(display.c_str(), name, mostBytes, kPatience, stop);
        ClipboardText text{.outcome = read.outcome, .text = {}};
        if (read.outcome == TransferOutcome::Text) {
            text.text = QString::fromUtf8(QByteArrayView(read.utf8));
        }
        // The UTF-8 copy is let go, and its memory handed back, before the text is pasted: the C
        // library would keep it in this thread's heap, where the document built next takes it,
        // and it would stay the program's once the text is gone (8 MiB after an 8 MiB paste).
        const bool big = read.utf8.capacity() > kBigText;
        read.utf8 = std::string();
        if (big) {
            releaseFreedMemory();
        }
        return text;
    });
}

} // namespace lamha

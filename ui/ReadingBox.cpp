#include "ReadingBox.h"

#include "PhasePictures.h"
#include "QtText.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include <algorithm>

namespace lamha {

ReadingBox::ReadingBox(QWidget* parent) : QPlainTextEdit(parent), pictures_(new PhasePictures(*this))
{
    setTabChangesFocus(true);
}

// Whatever the box holds between two lines, a paragraph end or a line separator (a CR or LF
// that a paste turned into either), comes out as CR LF.
auto ReadingBox::readingText() const -> std::u16string
{
    const QString raw = document()->toRawText();
    const char16_t* const begin = QStringView(raw).utf16();
    const auto* const end = begin + raw.size();
    const auto isBreak
        = [](char16_t unit) { return unit == QChar::ParagraphSeparator || unit == QChar::LineSeparator; };
    std::u16string text;
    text.reserve(static_cast<std::size_t>(raw.size()) + static_cast<std::size_t>(std::count_if(begin, end, isBreak)));
    // A line at a time, not a unit at a time: a keystroke in a 1 MiB text takes a third as long.
    for (const auto* line = begin; line != end;) {
        const auto* const lineEnd = std::find_if(line, end, isBreak);
        text.append(line, lineEnd);
        if (lineEnd == end) {
            break;
        }
        text += u"\r\n";
        line = lineEnd + 1;
    }
    return text;
}

void ReadingBox::showReadingText(std::u16string_view text)
{
    const QSignalBlocker quiet(this);
    setPlainText(toShownText(text));
}

void ReadingBox::moveTop(int top)
{
    pictures_->move({x(), top});
}

void ReadingBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier) {
        insertPlainText(QStringLiteral("\t"));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace lamha

// The reference for the start-up time: the least a Qt Widgets program can be that shows the
// first passage, one text box holding it in a window of its own, in Qt's default face; ended
// at the first frame that shows the passage.
#include "FirstFrameWithText.h"
#include "Passages.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <string_view>

auto main(int argc, char** argv) -> int
{
    int qtArgumentCount = argc > 0 ? 1 : 0;
    QApplication application(qtArgumentCount, argv);
    QPlainTextEdit box;
    const std::u16string_view first = lamha::kPassages.front();
    const QString passage = QString::fromUtf16(first.data(), static_cast<qsizetype>(first.size()))
                                .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setPlainText(passage);
    new lamha::bench::FirstFrameWithText(box, QString(), passage);
    box.show();
    return QApplication::exec();
}

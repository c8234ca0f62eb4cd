// The reference for the start-up time: the least a Qt Widgets program can be, one text box in
// a window, ended at its first frame.
#include "QuitAfterFirstFrame.h"

#include <QApplication>
#include <QPlainTextEdit>

auto main(int argc, char** argv) -> int
{
    int qtArgumentCount = argc > 0 ? 1 : 0;
    QApplication application(qtArgumentCount, argv);
    QPlainTextEdit box;
    const lamha::bench::QuitAfterFirstFrame quit(box);
    box.show();
    return QApplication::exec();
}

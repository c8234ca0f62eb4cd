// Another X client that owns the clipboard, as the program a user copies from does: it reads
// a UTF-8 text file, makes the text the clipboard's, writes "ready" on standard output once
// the X server names it the clipboard's owner, and hands the text to whoever pastes, through
// the server's selection transfer (in increments, for a large text), until it is ended or
// another client takes the clipboard. Usage: clipboard_owner TEXT_FILE
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include <iostream>

auto main(int argc, char** argv) -> int
{
    int qtArgumentCount = argc > 0 ? 1 : 0;
    QGuiApplication application(qtArgumentCount, argv);
    if (argc < 2) {
        std::cerr << "usage: clipboard_owner TEXT_FILE\n";
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::cerr << "cannot read " << argv[1] << '\n';
        return 1;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QString::fromUtf8(file.readAll()));
    if (!clipboard->ownsClipboard()) {
        std::cerr << "the X server did not make this client the clipboard's owner\n";
        return 1;
    }
    QObject::connect(clipboard, &QClipboard::dataChanged, &application, [clipboard] {
        if (!clipboard->ownsClipboard()) {
            QGuiApplication::quit();
        }
    });
    std::cout << "ready" << std::endl;
    return QGuiApplication::exec();
}

// Another X client that owns the clipboard, as the program a user copies from does: it reads
// a UTF-8 text file, makes the text the clipboard's, writes "ready" on standard output once
// the X server names it the clipboard's owner, and hands the text to whoever pastes, through
// the server's selection transfer (in increments, for a large text), until it is ended or
// another client takes the clipboard. Given "primary" after the file, it owns the primary
// selection instead, as a program where the text was only marked does.
// Usage: clipboard_owner TEXT_FILE [primary]
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include <iostream>
#include <string_view>

auto main(int argc, char** argv) -> int
{
    int qtArgumentCount = argc > 0 ? 1 : 0;
    QGuiApplication application(qtArgumentCount, argv);
    if (argc < 2 || (argc > 2 && std::string_view(argv[2]) != "primary")) {
        std::cerr << "usage: clipboard_owner TEXT_FILE [primary]\n";
        return 2;
    }
    const QClipboard::Mode mode = argc > 2 ? QClipboard::Selection : QClipboard::Clipboard;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::cerr << "cannot read " << argv[1] << '\n';
        return 1;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QString::fromUtf8(file.readAll()), mode);
    const auto owns = [clipboard, mode] {
        return mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
    };
    if (!owns()) {
        std::cerr << "the X server did not make this client the selection's owner\n";
        return 1;
    }
    QObject::connect(clipboard, &QClipboard::changed, &application, [owns] {
        if (!owns()) {
            QGuiApplication::quit();
        }
    });
    std::cout << "ready" << std::endl;
    return QGuiApplication::exec();
}

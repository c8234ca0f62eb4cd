/*
 * Writes the text to a temporary file, starts the owner on it and blocks until the owner reports
 * that it is ready. On a failure ready_ stays false.
 */
#include "OtherClientClipboard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <iostream>

namespace lamha::bench {

OtherClientClipboard::OtherClientClipboard(const QString& text)
{
    QFile file(folder_.filePath(QStringLiteral("clipboard.txt")));
    if (!folder_.isValid() || !file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0) {
        std::cerr << "cannot write the clipboard's text\n";
        return;
    }
    // Closing flushes the text to disk before the owner opens the file.
    file.close();
    owner_.start(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("clipboard_owner")), {file.fileName()});
    constexpr int kReadyMilliseconds = 30'000;
    // Each wait has its own 30 seconds and also ends the loop when the owner exits.
    while (owner_.waitForReadyRead(kReadyMilliseconds)) {
        if (owner_.readAllStandardOutput().contains("ready")) {
            ready_ = true;
            return;
        }
    }
    std::cerr << "the clipboard's owner never got ready: " << owner_.readAllStandardError().toStdString() << '\n';
}

OtherClientClipboard::~OtherClientClipboard()
{
    owner_.kill();
    owner_.waitForFinished();
}

} // namespace lamha::bench

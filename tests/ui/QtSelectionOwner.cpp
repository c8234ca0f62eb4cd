#include "QtSelectionOwner.h"

#include <QFile>
#include <QStringList>

namespace lamha::testing {

QtSelectionOwner::QtSelectionOwner(const std::string& utf8, SelectionName name)
{
    QFile file(folder_.filePath(QStringLiteral("selection.txt")));
    if (!folder_.isValid() || !file.open(QIODevice::WriteOnly)
        || file.write(utf8.data(), static_cast<qint64>(utf8.size())) != static_cast<qint64>(utf8.size())) {
        return;
    }
    file.close();
    QStringList arguments{file.fileName()};
    if (name == SelectionName::Primary) {
        arguments << QStringLiteral("primary");
    }
    owner_.start(QStringLiteral(LAMHA_CLIPBOARD_OWNER), arguments);
    // Long enough for a loaded machine to start a Qt program; the wait ends as soon as it is ready.
    constexpr int kReadyMilliseconds = 30'000;
    QByteArray said;
    while (!ready_ && owner_.waitForReadyRead(kReadyMilliseconds)) {
        said += owner_.readAllStandardOutput();
        ready_ = said.contains("ready");
    }
}

QtSelectionOwner::~QtSelectionOwner()
{
    owner_.kill();
    owner_.waitForFinished();
}

} // namespace lamha::testing

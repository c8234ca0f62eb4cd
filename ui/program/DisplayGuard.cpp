#include "DisplayGuard.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace lamha {
namespace {

constexpr const char* kPlatformVariable = "QT_QPA_PLATFORM";
// The category of Qt's notes on a window system it could not load or start.
constexpr QStringView kPlatformNotes = u"qt.qpa.plugin";

// The guard that Qt's messages reach, there being one application start: a message handler is
// a plain function, with nowhere else to find it.
DisplayGuard* activeGuard = nullptr; // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

auto waylandSession() -> bool
{
    return qEnvironmentVariable("XDG_SESSION_TYPE").compare(QStringLiteral("wayland"), Qt::CaseInsensitive) == 0;
}

// The part of the line about one window system: the variable that names its display, and
// what became of it.
auto displayPart(const char* variable, const QString& system) -> QString
{
    const QString name = QString::fromLatin1(variable);
    const QString display = qEnvironmentVariable(variable);
    if (display.isEmpty()) {
        return QStringLiteral("%1 is not set").arg(name);
    }
    return QStringLiteral("the %1 display \"%2\" in %3 does not answer").arg(system, display, name);
}

// The window systems Qt has a plugin for, by the names QT_QPA_PLATFORM gives them: the keys of
// each plugin in the platforms folders of Qt's plugin paths.
auto knownPlatforms() -> QStringList
{
    QStringList known;
    for (const QString& path : QCoreApplication::libraryPaths()) {
        const QDir folder(path + QStringLiteral("/platforms"));
        for (const QString& file : folder.entryList(QDir::Files)) {
            const QJsonObject metaData = QPluginLoader(folder.filePath(file)).metaData();
            for (const auto& key :
                metaData.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray()) {
                known.append(key.toString());
            }
        }
    }
    return known;
}

// The window systems the user named that Qt has no plugin for: "offscreenx" in
// QT_QPA_PLATFORM="offscreenx;xcb". Each name may carry options after a colon ("xcb:nograb").
auto missingPlatforms(const QString& chosen) -> QStringList
{
    const QStringList known = knownPlatforms();
    QStringList missing;
    for (const QString& entry : chosen.split(u';', Qt::SkipEmptyParts)) {
        const QString name = entry.section(u':', 0, 0).trimmed();
        if (!name.isEmpty() && !known.contains(name, Qt::CaseInsensitive)) {
            missing.append(name);
        }
    }
    return missing;
}

} // namespace

auto missingDisplayLine() -> std::string
{
    const QString x = displayPart("DISPLAY", QStringLiteral("X"));
    const QString wayland = displayPart("WAYLAND_DISPLAY", QStringLiteral("Wayland"));
    QString line = QStringLiteral("lamha: no display to open the window on");
    const QString chosen = qEnvironmentVariable(kPlatformVariable);
    if (!chosen.isEmpty()) {
        line += QStringLiteral(" with %1=\"%2\"").arg(QString::fromLatin1(kPlatformVariable), chosen);
    }
    line += QStringLiteral(": ");
    const QStringList missing = missingPlatforms(chosen);
    // A window system Qt does not have reaches no display, whatever DISPLAY says.
    if (!missing.isEmpty()) {
        line += QStringLiteral("Qt has no window system named \"%1\" (it has: %2)")
                    .arg(missing.join(QStringLiteral("\", \"")), knownPlatforms().join(QStringLiteral(", ")));
        if (missing.size() == chosen.split(u';', Qt::SkipEmptyParts).size()) {
            return line.toStdString();
        }
        line += QStringLiteral("; ");
    }
    line += (waylandSession() ? wayland : x) + QStringLiteral(", and ") + (waylandSession() ? x : wayland);
    return line.toStdString();
}

DisplayGuard::DisplayGuard()
    : ownChoice_(qEnvironmentVariableIsEmpty(kPlatformVariable)), previous_(holdMessagesFor(this))
{
    if (ownChoice_) {
        qputenv(
            kPlatformVariable, waylandSession() ? QByteArrayLiteral("wayland;xcb") : QByteArrayLiteral("xcb;wayland"));
    }
}

DisplayGuard::~DisplayGuard()
{
    release();
}

void DisplayGuard::release()
{
    if (released_) {
        return;
    }
    released_ = true;
    qInstallMessageHandler(previous_);
    activeGuard = nullptr;
    for (const HeldMessage& message : held_) {
        if (ownChoice_ && kPlatformNotes == QLatin1String(message.category.c_str())) {
            continue;
        }
        const QMessageLogContext context(
            message.file.c_str(), message.line, message.function.c_str(), message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    held_.clear();
}

auto DisplayGuard::holdMessagesFor(DisplayGuard* guard) -> QtMessageHandler
{
    activeGuard = guard;
    return qInstallMessageHandler(&DisplayGuard::hold);
}

void DisplayGuard::hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // The only fatal message of the application's start: no window system could be started.
        // The line tells what the user set, not the program's own choice of window systems.
        if (activeGuard->ownChoice_) {
            qunsetenv(kPlatformVariable);
        }
        static_cast<void>(std::fputs((missingDisplayLine() + '\n').c_str(), stderr));
        static_cast<void>(std::fflush(stderr));
        std::_Exit(EXIT_FAILURE);
    }
    const auto copy = [](const char* from) { return from != nullptr ? std::string(from) : std::string(); };
    activeGuard->held_.push_back(
        {type, copy(context.file), context.line, copy(context.function), copy(context.category), text});
}

} // namespace lamha

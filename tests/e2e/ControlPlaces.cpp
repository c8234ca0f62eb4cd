// Tells the tests that drive the real program where its controls are, read from the window
// itself rather than written into the scripts: for each object name on the command line, one
// line "NAME LEFT TOP WIDTH HEIGHT X Y" in the window's own pixels, where X Y is the point to
// click: an option's round indicator, the middle of anything else.
// Usage: control_places NAME... (opens the window on Qt's offscreen platform)
#include "ApplicationSetup.h"
#include "Form1.h"

#include <QApplication>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextStream>

#include <cstdlib>

namespace {

auto clickPoint(const QWidget& control) -> QPoint
{
    if (const auto* option = qobject_cast<const QRadioButton*>(&control)) {
        // The indicator is what a user aims at, and the style puts it at the end the option
        // reads from.
        QStyleOptionButton look;
        look.initFrom(option);
        look.text = option->text();
        return option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &look, option).center();
    }
    return control.rect().center();
}

} // namespace

auto main(int argc, char** argv) -> int
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgumentCount = argc > 0 ? 1 : 0;
    QApplication application(qtArgumentCount, argv);
    lamha::setUpApplication(application);

    // Opened as the program opens it: the controls are where a user first finds them.
    lamha::Form1 window(lamha::AuthorDetails{.name = QStringLiteral("-"),
        .place = QStringLiteral("-"),
        .firstAddress = QStringLiteral("-"),
        .secondAddress = QStringLiteral("-")});
    window.showMaximized();
    window.activateWindow();
    QApplication::processEvents();

    QTextStream out(stdout);
    for (int index = 1; index < argc; ++index) {
        const QString name = QString::fromLatin1(argv[index]);
        const auto* control = window.findChild<QWidget*>(name);
        if (control == nullptr) {
            QTextStream(stderr) << "no control named " << name << '\n';
            return EXIT_FAILURE;
        }
        const QPoint topLeft = control->mapTo(&window, QPoint(0, 0));
        const QPoint click = control->mapTo(&window, clickPoint(*control));
        out << name << ' ' << topLeft.x() << ' ' << topLeft.y() << ' ' << control->width() << ' ' << control->height()
            << ' ' << click.x() << ' ' << click.y() << '\n';
    }
    return EXIT_SUCCESS;
}

// Tells the tests that drive the real program where its controls are, read from the window
// itself rather than written into the scripts: for each object name on the command line, one
// line "NAME LEFT TOP WIDTH HEIGHT X Y" in the window's own pixels, where X Y is the point to
// click: an option's round indicator, the middle of anything else.
// Usage: control_places NAME... (opens the window on Qt's offscreen platform)
#include "TrainerProgram.h"

#include <QCoreApplication>
#include <QEvent>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextStream>
#include <QWidget>

#include <cstdlib>
#include <utility>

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

// Prints each named control's line; false when a name has no control.
auto printPlaces(const QWidget& window, const QStringList& names) -> bool
{
    QTextStream out(stdout);
    for (const QString& name : names) {
        const auto* control = window.findChild<QWidget*>(name);
        if (control == nullptr) {
            QTextStream(stderr) << "no control named " << name << '\n';
            return false;
        }
        const QPoint topLeft = control->mapTo(&window, QPoint(0, 0));
        const QPoint click = control->mapTo(&window, clickPoint(*control));
        out << name << ' ' << topLeft.x() << ' ' << topLeft.y() << ' ' << control->width() << ' ' << control->height()
            << ' ' << click.x() << ' ' << click.y() << '\n';
    }
    return true;
}

// Prints the places once the window has drawn its first frame, then ends the program; a child
// of the window it watches. Ending by exit, not by closing, says no goodbye.
class PlacesAtFirstFrame : public QObject {
public:
    PlacesAtFirstFrame(QWidget& window, QStringList names) : QObject(&window), window_(window), names_(std::move(names))
    {
        window.installEventFilter(this);
    }

protected:
    auto eventFilter(QObject* /*watched*/, QEvent* event) -> bool override
    {
        if (event->type() == QEvent::Paint && !printed_) {
            printed_ = true;
            QCoreApplication::exit(printPlaces(window_, names_) ? EXIT_SUCCESS : EXIT_FAILURE);
        }
        return false;
    }

private:
    QWidget& window_;
    QStringList names_;
    bool printed_ = false;
};

} // namespace

auto main(int argc, char** argv) -> int
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStringList names;
    for (int index = 1; index < argc; ++index) {
        names << QString::fromLatin1(argv[index]);
    }
    // Opened as the program opens it: the controls are where a user first finds them.
    return lamha::runTrainer(argc, argv, [&names](QWidget& window) { new PlacesAtFirstFrame(window, names); });
}

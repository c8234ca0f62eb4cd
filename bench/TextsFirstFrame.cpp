// A second reference for the start-up time: the window's texts and nothing else. Every text of
// the layout table in a plain QLabel of its face, size and place, and the first passage in a
// QPlainTextEdit in the reading face, in one window, with no picture, style of its own, timer
// or trainer; ended at its first frame. What Qt takes to shape and draw this much Arabic.
#include "Fonts.h"
#include "FormLayout.h"
#include "Passages.h"
#include "QuitAfterFirstFrame.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>

#include <map>
#include <string>

namespace {

constexpr int kTwipsPerPixel = 15;

auto pixels(int twips) -> int
{
    return twips / kTwipsPerPixel;
}

} // namespace

auto main(int argc, char** argv) -> int
{
    int qtArgumentCount = argc > 0 ? 1 : 0;
    QApplication application(qtArgumentCount, argv);
    QWidget window;
    const lamha::FormLook look = lamha::formLook();
    window.resize(pixels(look.width), pixels(look.height));
    window.setLayoutDirection(Qt::RightToLeft);
    std::map<std::string, QPoint> corners; // where each control stands in the window
    for (const lamha::ControlRow& row : lamha::formLayout({})) {
        const QPoint parentCorner = row.parent != nullptr ? corners[row.parent] : QPoint();
        const QRect place(
            parentCorner + QPoint(pixels(row.left), pixels(row.top)), QSize(pixels(row.width), pixels(row.height)));
        corners[row.name] = place.topLeft();
        if (row.kind == lamha::ControlKind::ReadingBox) {
            auto* box = new QPlainTextEdit(&window);
            const std::u16string_view passage = lamha::kPassages.front();
            box->setPlainText(QString::fromUtf16(passage.data(), static_cast<qsizetype>(passage.size())));
            box->setFont(lamha::fontFor(row.face, row.pointSize));
            box->setGeometry(place);
        } else if (!row.text.isEmpty()) {
            auto* label = new QLabel(QString(row.text).replace(QLatin1Char('\r'), QLatin1Char('\n')), &window);
            label->setFont(lamha::fontFor(row.face, row.pointSize));
            label->setGeometry(place);
        }
    }
    const lamha::bench::QuitAfterFirstFrame quit(window);
    window.show();
    return QApplication::exec();
}

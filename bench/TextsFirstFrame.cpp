// A second reference for the start-up time: the window's texts and nothing else. Every text of
// the layout table in a plain QLabel of its face, size and place, and the first passage in a
// QPlainTextEdit in the reading face, in one window, with no picture, style of its own, timer
// or trainer; ended at the first frame that shows the passage. What Qt takes to shape and draw
// this much Arabic.
#include "ControlNames.h"
#include "FirstFrameWithText.h"
#include "Fonts.h"
#include "FormLayout.h"
#include "Passages.h"
#include "QtText.h"
#include "Twips.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>

#include <map>
#include <string>

auto main(int argc, char** argv) -> int
{
    int qtArgumentCount = argc > 0 ? 1 : 0;
    QApplication application(qtArgumentCount, argv);
    QWidget window;
    const lamha::FormLook look = lamha::formLook();
    window.resize(lamha::pixels(look.width), lamha::pixels(look.height));
    window.setLayoutDirection(Qt::RightToLeft);
    std::map<std::string, QPoint> corners; // where each control stands in the window
    for (const lamha::ControlRow& row : lamha::formLayout()) {
        const QPoint parentCorner = row.parent != nullptr ? corners[row.parent] : QPoint();
        const QRect place = lamha::pixels(row.place).translated(parentCorner);
        corners[row.name] = place.topLeft();
        if (row.kind == lamha::ControlKind::ReadingBox) {
            auto* box = new QPlainTextEdit(&window);
            box->setObjectName(QString::fromLatin1(lamha::control::kReadingBox));
            box->setPlainText(lamha::toShownText(lamha::kPassages.front()));
            box->setFont(lamha::fontFor(row.face, row.pointSize));
            box->setGeometry(place);
        } else if (!row.text.isEmpty()) {
            auto* label = new QLabel(row.text, &window);
            label->setFont(lamha::fontFor(row.face, row.pointSize));
            label->setGeometry(place);
        }
    }
    new lamha::bench::FirstFrameWithText(
        window, QString::fromLatin1(lamha::control::kReadingBox), lamha::toShownText(lamha::kPassages.front()));
    window.show();
    return QApplication::exec();
}

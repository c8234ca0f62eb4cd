#include "ControlNames.h"
#include "FormLayout.h"
#include "InterfaceColours.h"
#include "Pixels.h"
#include "ReadingOrderStyle.h"
#include "WindowDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

namespace lamha {
namespace {

using testing::contrastRatio;
using testing::WindowDriver;

// WCAG AA: ordinary text; then large text, a focus ring and a chart's lines and marks.
constexpr double kText = 4.5;
constexpr double kGraphic = 3;

auto colour(QRgb rgb) -> QColor
{
    return QColor::fromRgb(rgb);
}

// The controls of the trainer's window that take the focus and wear the ring on their own face.
auto ringedRows() -> std::vector<const ControlRow*>
{
    std::vector<const ControlRow*> rows;
    for (const ControlRow& row : formLayout()) {
        if ((row.kind == ControlKind::Button || row.kind == ControlKind::OptionButton) && row.backColour) {
            rows.push_back(&row);
        }
    }
    return rows;
}

} // namespace

// Every colour drawn beside the trainer's first design against what it stands on, at WCAG AA.
// The first design's own pairs (its red on white, its dark red on lavender) are as it made them.
class ContrastTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachAddedColourStandsOutFromWhatItIsDrawnOn_data()
    {
        QTest::addColumn<QColor>("foreground");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("least");
        const auto pair = [](const char* name, QRgb foreground, QRgb background, double least) {
            QTest::newRow(name) << colour(foreground) << colour(background) << least;
        };
        using namespace colours;
        pair("text of the check, the progress window, the boxes and the legend", kInk, kWindowPaper, kText);
        pair("text of the table and the check's corrections", kInk, kPaper, kText);
        pair("text of a selected row", kSelectedInk, kSelection, kText);
        pair("text of a tool tip", kInk, kToolTipPaper, kText);
        pair("an answer's number on its disc", kInk, kLavender, kText);
        pair("the chart's numbers and axis titles", kChartInk, kPaper, kText);
        pair("the focus ring on a window's paper", kFocusRing, kWindowPaper, kGraphic);
        pair("the focus ring on a table's cell", kFocusRing, kPaper, kGraphic);
        pair("the focus ring on a selected row", kFocusRingOnSelection, kSelection, kGraphic);
        pair("a selected row on the table's paper", kSelection, kPaper, kGraphic);
        for (const auto& [name, line] : {std::pair{"speed", kSpeedLine}, std::pair{"average", kAverageLine},
                 std::pair{"best", kBestMark}, std::pair{"effective speed", kEffectiveLine}}) {
            QTest::newRow(qPrintable(QStringLiteral("the chart's %1 on its paper").arg(QLatin1String(name))))
                << colour(line) << colour(kPaper) << kGraphic;
            QTest::newRow(qPrintable(QStringLiteral("the legend's %1 mark on the window").arg(QLatin1String(name))))
                << colour(line) << colour(kWindowPaper) << kGraphic;
        }
        // The captions of the buttons added to the trainer's window, in the palette's ink unless
        // the layout gives their own.
        for (const char* name : {control::kProgressButton, control::kCheckButton}) {
            const ControlRow& row = layoutRow(name);
            QTest::newRow(qPrintable(QStringLiteral("the caption of %1 on its face").arg(QLatin1String(name))))
                << row.textColour.value_or(colour(kInk)) << row.backColour.value_or(colour(kWindowPaper)) << kText;
        }
        for (const ControlRow* row : ringedRows()) {
            QTest::newRow(qPrintable(QStringLiteral("the focus ring on the face of %1").arg(QLatin1String(row->name))))
                << colour(kFocusRing) << *row->backColour << kGraphic;
        }
    }

    void eachAddedColourStandsOutFromWhatItIsDrawnOn()
    {
        QFETCH(QColor, foreground);
        QFETCH(QColor, background);
        QFETCH(double, least);
        const double ratio = contrastRatio(foreground, background);
        QVERIFY2(ratio >= least,
            qPrintable(QStringLiteral("%1 on %2: %3:1, under %4:1")
                           .arg(foreground.name(), background.name())
                           .arg(ratio, 0, 'f', 2)
                           .arg(least)));
    }

    // The colours above are the ones the windows are drawn in, whatever the desktop's theme.
    void theApplicationsPaletteIsMadeOfThem_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("role");
        QTest::addColumn<QColor>("expected");
        using namespace colours;
        const std::vector<std::tuple<const char*, QPalette::ColorRole, QRgb>> roles = {
            {"window", QPalette::Window, kWindowPaper}, {"window text", QPalette::WindowText, kInk},
            {"base", QPalette::Base, kPaper}, {"text", QPalette::Text, kInk},
            {"button", QPalette::Button, kWindowPaper}, {"button text", QPalette::ButtonText, kInk},
            {"selection", QPalette::Highlight, kSelection}, {"selected text", QPalette::HighlightedText, kSelectedInk},
            {"tool tip", QPalette::ToolTipBase, kToolTipPaper}, {"tool tip text", QPalette::ToolTipText, kInk}};
        for (const auto& [groupName, group] :
            {std::pair{"active", QPalette::Active}, std::pair{"inactive", QPalette::Inactive}}) {
            for (const auto& [name, role, expected] : roles) {
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(groupName), QLatin1String(name))))
                    << static_cast<int>(group) << static_cast<int>(role) << colour(expected);
            }
        }
    }

    void theApplicationsPaletteIsMadeOfThem()
    {
        QFETCH(int, group);
        QFETCH(int, role);
        QFETCH(QColor, expected);
        const WindowDriver driver;
        QCOMPARE(QApplication::palette().color(
                     static_cast<QPalette::ColorGroup>(group), static_cast<QPalette::ColorRole>(role)),
            expected);
    }

    // A control reached by Tab wears the ring, at least its width thick, where its face was.
    void aControlReachedByTabWearsTheRing_data()
    {
        QTest::addColumn<QString>("name");
        for (const ControlRow* row : ringedRows()) {
            QTest::newRow(row->name) << QString::fromLatin1(row->name);
        }
    }

    void aControlReachedByTabWearsTheRing()
    {
        QFETCH(QString, name);
        const WindowDriver driver;
        auto* control = driver.window().findChild<QWidget*>(name);
        QVERIFY(control != nullptr);
        driver.window().activateWindow();
        QVERIFY(QTest::qWaitFor([&driver] { return driver.window().isActiveWindow(); }));
        // A Tab tells the window the keyboard moves the focus; then the focus comes to the control.
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control, Qt::Key_Tab);
        control->setFocus(Qt::TabFocusReason);
        QVERIFY(control->hasFocus());
        const QImage focused = control->grab().toImage();
        control->clearFocus();
        const QImage unfocused = control->grab().toImage();
        // The pixels the focus turned to the ring's colour, around the control or, for an
        // option, around its text.
        int ringPixels = 0;
        for (int y = 0; y < focused.height(); ++y) {
            for (int x = 0; x < focused.width(); ++x) {
                const bool ring
                    = focused.pixel(x, y) == colours::kFocusRing && unfocused.pixel(x, y) != colours::kFocusRing;
                ringPixels += ring ? 1 : 0;
            }
        }
        // At least the ring's two sides, of its whole width, each a third of the control's
        // height: far more than a stray pixel or two of antialiased ink.
        const int ringWidth
            = static_cast<int>(std::ceil(ReadingOrderStyle::kFocusRingWidth * focused.devicePixelRatio()));
        const int leastRing = 2 * ringWidth * (focused.height() / 3);
        QVERIFY2(ringPixels >= leastRing, qPrintable(QStringLiteral("%1 ring pixels").arg(ringPixels)));
    }
};

} // namespace lamha

QTEST_MAIN(lamha::ContrastTest)
#include "ContrastTest.moc"

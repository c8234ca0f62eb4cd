#include "FormLayout.h"
#include "Passages.h"
#include "WindowDriver.h"

#include <QAccessible>
#include <QClipboard>
#include <QGroupBox>
#include <QSignalSpy>
#include <QTest>

namespace lamha {
namespace {

using testing::SeenMessage;
using testing::WindowDriver;

constexpr int kTicksPerPage = 240;
const QString kSuffix = QStringLiteral("\n  كلمة بالدقيقة تقريبا");

} // namespace

class Form1Test : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsWithPassageOneCountedAndNoSpeed()
    {
        const WindowDriver driver;
        for (int index = 0; index < 9; ++index) {
            QVERIFY2(!driver.option(index)->isChecked(), qPrintable(QString::number(index)));
        }
        QCOMPARE(driver.box("Text2"), QStringLiteral("106"));
        QCOMPARE(driver.box("Text3"), QStringLiteral("106"));
        QCOMPARE(driver.label("Label5"), QStringLiteral("1"));
        for (const char* unit : {"Label2(0)", "Label2(1)", "Label2(2)"}) {
            QCOMPARE(driver.label(unit), QStringLiteral("00"));
        }
        QCOMPARE(driver.label("Label8"), QStringLiteral("0"));
        QCOMPARE(driver.label("Label12"), QStringLiteral("ننصح بدقة الشاشة\n 800 × 600 "));
        QVERIFY(driver.find<QPlainTextEdit>("Text1")->toPlainText().startsWith(QStringLiteral("صحبة الكتاب")));
        QCOMPARE(driver.window().windowTitle(), QStringLiteral("تطبيق بسيط للقراءة السريعة") + QString(30, u' '));
        QCOMPARE(driver.window().layoutDirection(), Qt::RightToLeft);
        QVERIFY(!driver.find<QLabel>("Label9")->isVisible());
        for (const char* timer : {"Timer1", "Timer2", "Timer3"}) {
            QVERIFY(!driver.find<SteadyTimer>(timer)->isActive());
            QCOMPARE(driver.find<SteadyTimer>(timer)->timerType(), Qt::PreciseTimer);
        }
    }

    void placesEveryControlOfTheLayoutByName()
    {
        const WindowDriver driver;
        for (const ControlRow& entry : formLayout({})) {
            QObject* control = driver.window().findChild<QObject*>(QString::fromLatin1(entry.name));
            QVERIFY2(control != nullptr, entry.name);
            auto* widget = qobject_cast<QWidget*>(control);
            if (widget == nullptr || entry.sizing == Sizing::FitText) {
                continue;
            }
            const QRect expected(entry.left / 15, entry.top / 15, entry.width / 15, entry.height / 15);
            QCOMPARE(widget->geometry(), expected);
            if (entry.parent != nullptr) {
                QCOMPARE(widget->parentWidget()->objectName(), QString::fromLatin1(entry.parent));
            }
        }
    }

    void runScrollsTheBoxAndTurnsPages()
    {
        const WindowDriver driver;
        auto* box = driver.find<QPlainTextEdit>("Text1");
        driver.click(driver.option(3));
        QVERIFY(driver.option(3)->isChecked());
        QCOMPARE(QApplication::focusWidget(), driver.find<QWidget>("Command1"));
        QCOMPARE(driver.find<SteadyTimer>("Timer1")->interval(), 50);
        QVERIFY(driver.find<SteadyTimer>("Timer1")->isActive());
        QCOMPARE(driver.find<SteadyTimer>("Timer2")->interval(), 800);
        QCOMPARE(driver.label("Label2(0)"), QStringLiteral("0"));

        driver.fire("Timer1", kTicksPerPage - 1);
        QCOMPARE(box->y(), -3345 / 15);
        QCOMPARE(driver.label("Label5"), QStringLiteral("1"));
        driver.fire("Timer1");
        QCOMPARE(box->y(), 16);
        QCOMPARE(driver.label("Label5"), QStringLiteral("2"));
        QCOMPARE(driver.box("Text2"), QStringLiteral("96"));
        QCOMPARE(driver.box("Text3"), QStringLiteral("202"));
        QCOMPARE(
            box->toPlainText(), QString::fromUtf16(kPassages[1].data(), static_cast<qsizetype>(kPassages[1].size())));

        driver.fire("Timer2", 61);
        QCOMPARE(driver.label("Label2(0)"), QStringLiteral("1"));
        QCOMPARE(driver.label("Label2(1)"), QStringLiteral("1"));
    }

    void stopsByClickSpaceAndEnter_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("click") << 0;
        QTest::newRow("space") << static_cast<int>(Qt::Key_Space);
        QTest::newRow("return") << static_cast<int>(Qt::Key_Return);
        QTest::newRow("keypad enter") << static_cast<int>(Qt::Key_Enter);
    }

    void stopsByClickSpaceAndEnter()
    {
        QFETCH(int, key);
        const WindowDriver driver;
        driver.click(driver.option(1));
        driver.fire("Timer2", 30);
        driver.fire("Timer1", 100);
        if (key == 0) {
            driver.click(driver.find<QWidget>("Command1"));
        } else {
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
        }
        QVERIFY(!driver.find<SteadyTimer>("Timer1")->isActive());
        QVERIFY(!driver.find<SteadyTimer>("Timer2")->isActive());
        QCOMPARE(driver.find<SteadyTimer>("Timer3")->interval(), 300);
        QCOMPARE(driver.find<QPlainTextEdit>("Text1")->y(), 16);
        QCOMPARE(driver.label("Label9"), QStringLiteral("0.5"));
        QCOMPARE(driver.label("Label8"), QStringLiteral("212") + kSuffix);
        QVERIFY(!driver.option(1)->isChecked());
    }

    void sixPagesStopByThemselvesWithTheResult()
    {
        const WindowDriver driver;
        driver.click(driver.option(8));
        driver.fire("Timer1", 6 * kTicksPerPage - 1);
        driver.fire("Timer2", 92);
        driver.fire("Timer1");
        QCOMPARE(driver.label("Label5"), QStringLiteral("7"));
        QCOMPARE(driver.box("Text3"), QStringLiteral("609"));
        QCOMPARE(driver.label("Label9"), QStringLiteral("1.533333"));
        QCOMPARE(driver.label("Label8"), QStringLiteral("397.173999385652") + kSuffix);
        QVERIFY(driver.option(8)->isChecked());
        // Screen readers hear the result once, from a notification that takes no focus or click.
        auto* announcer = driver.find<QWidget>("ResultAnnouncer");
        const QAccessibleInterface* announcement = QAccessible::queryAccessibleInterface(announcer);
        QCOMPARE(announcement->role(), QAccessible::Notification);
        QCOMPARE(announcement->text(QAccessible::Name), QStringLiteral("397.173999385652 ") + kSuffix.mid(1));
        QVERIFY(announcer->isVisible());
        QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
        QVERIFY(announcer->size().isEmpty());
        auto* result = driver.find<QLabel>("Label8");
        for (int toggle = 1; toggle <= 10; ++toggle) {
            driver.fire("Timer3");
            QCOMPARE(result->isVisible(), toggle % 2 == 0);
        }
        QVERIFY(!driver.find<SteadyTimer>("Timer3")->isActive());
    }

    void typingAndPastingRecount()
    {
        const WindowDriver driver;
        auto* box = driver.find<QPlainTextEdit>("Text1");
        box->setFocus();
        box->selectAll();
        WindowDriver::type(box, QStringLiteral("كلمة"));
        QCOMPARE(driver.box("Text2"), QStringLiteral("1"));
        QTest::keyClick(box, Qt::Key_Return);
        WindowDriver::type(box, QStringLiteral("أخرى"));
        QCOMPARE(driver.box("Text2"), QStringLiteral("2"));
        WindowDriver::type(box, QStringLiteral(" كتا-"));
        QTest::keyClick(box, Qt::Key_Return);
        WindowDriver::type(box, QStringLiteral("ب"));
        QCOMPARE(driver.box("Text2"), QStringLiteral("3"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(driver.box("Text2"), QStringLiteral("3"));

        QApplication::clipboard()->setText(QStringLiteral(" واحد اثنان\r\nثلاثة"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(driver.box("Text2"), QStringLiteral("6"));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(driver.box("Text2"), QStringLiteral("3"));
        QCOMPARE(driver.box("Text3"), QStringLiteral("106"));
    }

    void tabLeavesTheReadingBoxAndControlTabTypesATab()
    {
        const WindowDriver driver;
        auto* box = driver.find<QPlainTextEdit>("Text1");
        box->setFocus();
        box->selectAll();
        WindowDriver::type(box, QStringLiteral("كلمة"));
        QTest::keyClick(box, Qt::Key_Tab, Qt::ControlModifier);
        WindowDriver::type(box, QStringLiteral("أخرى"));
        QCOMPARE(box->toPlainText(), QStringLiteral("كلمة\tأخرى"));
        QCOMPARE(driver.box("Text2"), QStringLiteral("1"));
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != box);
        QCOMPARE(box->toPlainText(), QStringLiteral("كلمة\tأخرى"));
    }

    void tabReachesEveryActionInTheOrderOfTheWork()
    {
        const WindowDriver driver;
        auto* box = driver.find<QPlainTextEdit>("Text1");
        box->setFocus();
        QStringList order;
        for (int press = 0; press < 30 && !order.contains(QApplication::focusWidget()->objectName()); ++press) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        const auto at = [&order](const char* name) { return order.indexOf(QString::fromLatin1(name)); };
        for (const char* name : {"Text1", "Command1", "Command2", "Command3", "Command4"}) {
            QVERIFY2(at(name) >= 0, name);
        }
        QVERIFY(
            std::any_of(order.begin(), order.end(), [](const QString& name) { return name.startsWith(u"Option1"); }));
        QVERIFY(
            std::any_of(order.begin(), order.end(), [](const QString& name) { return name.startsWith(u"Option3"); }));
        QVERIFY(at("Text1") < at("Command1"));
        QVERIFY(at("Command1") < at("Command4"));
        QVERIFY(at("Command3") < at("Command2"));
    }

    void optionsRaiseClicksOnlyWhenTheyBecomeSelected()
    {
        const WindowDriver driver;
        auto* box = driver.find<QPlainTextEdit>("Text1");
        driver.click(driver.option(2));
        driver.fire("Timer1", 10);
        driver.click(driver.option(2));
        QCOMPARE(box->y(), 16 - 10);

        driver.option(2)->setFocus();
        QTest::keyClick(driver.option(2), Qt::Key_Down);
        QVERIFY(driver.option(3)->isChecked());
        QCOMPARE(driver.find<SteadyTimer>("Timer1")->interval(), 50);
        QCOMPARE(box->y(), 16);

        driver.click(driver.find<QWidget>("Command1"));
        QVERIFY(!driver.option(3)->isChecked());
        driver.click(driver.option(3));
        QVERIFY(driver.find<SteadyTimer>("Timer1")->isActive());

        driver.click(driver.find<QWidget>("Option3(1)"));
        QVERIFY(driver.find<QRadioButton>("Option3(1)")->isChecked());
        QVERIFY(!driver.find<QRadioButton>("Option3(0)")->isChecked());
        driver.fire("Timer1", 6 * kTicksPerPage);
        QCOMPARE(driver.label("Label5"), QStringLiteral("7"));
        QVERIFY(driver.find<SteadyTimer>("Timer1")->isActive());
    }

    void messageBoxesShowTheirTextsRightAligned_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("method help") << QStringLiteral("Command3") << QStringLiteral("طريقة حساب السرعة يدويا") << 5
                                     << QString(12, u' ')
                + QStringLiteral("(عدد الكلمات بالصفحة × عدد الصفحات ) ÷ الوقت بالدقيقة");
        QTest::newRow("about") << QStringLiteral("Command4")
                               << QString(32, u' ') + QStringLiteral("نبذة عن البرنامج و المبرمج") << 18
                               << QString(43, u' ') + QStringLiteral("برنامج القراءة السريعة  ( الإصـدار الأول ) ");
    }

    void messageBoxesShowTheirTextsRightAligned()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(int, lines);
        QFETCH(QString, firstLine);
        const WindowDriver driver;
        driver.click(driver.option(4));
        const SeenMessage seen
            = WindowDriver::answerMessage([&] { driver.click(driver.find<QWidget>(button.toLatin1().constData())); });
        QVERIFY(seen.shown);
        QVERIFY(seen.modal);
        QCOMPARE(seen.title, title);
        QCOMPARE(seen.text.split(u'\n').size(), lines);
        QCOMPARE(seen.text.split(u'\n').first(), firstLine);
        QVERIFY(!seen.text.contains(u'\r'));
        QVERIFY(seen.alignment & Qt::AlignRight);
        QCOMPARE(seen.direction, Qt::RightToLeft);
        QCOMPARE(seen.buttonCount, 1);
        QCOMPARE(seen.icons, 0);
        QVERIFY(!seen.folds);
        QVERIFY(driver.find<SteadyTimer>("Timer1")->isActive());
    }

    void aboutBoxNamesTheAuthorOfTheBuild()
    {
        const WindowDriver driver;
        const SeenMessage seen = WindowDriver::answerMessage([&] { driver.click(driver.find<QWidget>("Command4")); });
        const QStringList lines = seen.text.split(u'\n');
        QCOMPARE(lines.at(10), QStringLiteral(" قام ببرمجة و تصميم هذا البرنامج أخوكم / اسم المؤلف "));
        QCOMPARE(lines.at(11), QString(27, u' ') + QStringLiteral("البلد - المدينة "));
        QCOMPARE(
            lines.at(14), QString(6, u' ') + QStringLiteral("one@example.org  أو two@example.org") + QString(16, u' '));
    }

    void everyWayOfClosingSaysGoodbye_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("exit button") << QStringLiteral("exit button");
        QTest::newRow("escape in the reading box") << QStringLiteral("escape in the reading box");
        QTest::newRow("escape on an option") << QStringLiteral("escape on an option");
        QTest::newRow("title bar") << QStringLiteral("title bar");
        QTest::newRow("during a run") << QStringLiteral("during a run");
    }

    void everyWayOfClosingSaysGoodbye()
    {
        QFETCH(QString, way);
        const WindowDriver driver;
        Form1& window = driver.window();
        const SeenMessage seen = WindowDriver::answerMessage([&] {
            if (way == QStringLiteral("exit button")) {
                driver.click(driver.find<QWidget>("Command2"));
            } else if (way == QStringLiteral("escape in the reading box")) {
                auto* box = driver.find<QPlainTextEdit>("Text1");
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Escape);
            } else if (way == QStringLiteral("escape on an option")) {
                driver.option(5)->setFocus();
                QTest::keyClick(driver.option(5), Qt::Key_Escape);
            } else if (way == QStringLiteral("title bar")) {
                window.close();
            } else {
                driver.click(driver.option(6));
                driver.fire("Timer1", 50);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
        });
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QStringLiteral("إلى اللقاء"));
        QCOMPARE(seen.text, QStringLiteral("أتمنى أن تكون قد إستفدت من هذا البرنامج .. لا تنسنا من خالص دعائك"));
        QCOMPARE(seen.direction, Qt::LeftToRight);
        QVERIFY(seen.alignment & Qt::AlignRight);
        QVERIFY(!window.isVisible());
    }
};

} // namespace lamha

QTEST_MAIN(lamha::Form1Test)
#include "Form1Test.moc"

#pragma once

#include "ApplicationSetup.h"
#include "BoundCompanionWindows.h"
#include "ControlNames.h"
#include "SteadyTimer.h"
#include "TrainerWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace lamha::testing {

// What a message box showed before the test dismissed it.
struct SeenMessage {
    bool shown = false;
    QString title;
    QString text;
    Qt::Alignment alignment;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    int buttonCount = 0;
    QString buttonText;
    int icons = 0; // labels besides the text, as a message icon would be
    bool folds = false;
    bool modal = false;
};

// Drives the real window through its controls, found by their names, and fires its timers
// itself instead of waiting for them. The application is set up as the program sets it up.
// Each window keeps its journal in a temporary data folder of its own, never the user's; a
// test may give it a clock.
class WindowDriver {
public:
    static auto author() -> AuthorDetails
    {
        return {QStringLiteral("اسم المؤلف"), QStringLiteral("المدينة، البلد"), QStringLiteral("one@example.org"),
            QStringLiteral("two@example.org")};
    }

    WindowDriver() : WindowDriver(JournalClock::system()) { }

    explicit WindowDriver(JournalClock clock)
        : window_((setUpOnce(), useDataFolder(dataFolder_),
            std::make_unique<TrainerWindow>(author(), std::move(clock), boundCompanionWindows())))
    {
        window_->show();
        window_->activateWindow();
        // Every test needs the activated window; without it there is nothing to test.
        if (!QTest::qWaitForWindowActive(window_.get())) {
            qFatal("the window never became active");
        }
    }

    [[nodiscard]] auto window() const -> TrainerWindow& { return *window_; }
    // The folder the window's journal lives in, as XDG_DATA_HOME names it.
    [[nodiscard]] auto dataFolder() const -> QString { return dataFolder_.path(); }

    template <typename Control> auto find(const char* name) const -> Control*
    {
        auto* control = window_->findChild<Control*>(QString::fromLatin1(name));
        if (control == nullptr) {
            qFatal("no control named %s", name);
        }
        return control;
    }

    [[nodiscard]] auto label(const char* name) const -> QString { return find<QLabel>(name)->text(); }
    [[nodiscard]] auto box(const char* name) const -> QString { return find<QLineEdit>(name)->text(); }
    [[nodiscard]] auto option(std::size_t index) const -> QRadioButton*
    {
        return find<QRadioButton>(control::kSpeedOptions.at(index));
    }

    void fire(const char* timerName, int ticks = 1) const
    {
        auto* timer = find<SteadyTimer>(timerName);
        for (int tick = 0; tick < ticks; ++tick) {
            QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        }
    }

    // Types text a character at a time, as a keyboard with an Arabic layout would.
    static void type(QWidget* control, const QString& text)
    {
        for (const QChar character : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QApplication::sendEvent(control, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QApplication::sendEvent(control, &release);
        }
    }

    // Clicks where a person would: an option on its round indicator, anything else in its middle.
    void click(QWidget* control) const
    {
        QPoint where = control->rect().center();
        if (qobject_cast<QRadioButton*>(control) != nullptr) {
            constexpr int kIndicatorCentre = 7;
            where.setX(control->isRightToLeft() ? control->width() - kIndicatorCentre : kIndicatorCentre);
        }
        QTest::mouseClick(control, Qt::LeftButton, {}, where);
    }

    // Runs action, which opens a message box, and answers the box with its OK button.
    static auto answerMessage(const std::function<void()>& action) -> SeenMessage
    {
        SeenMessage seen;
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            seen.shown = true;
            seen.title = box->windowTitle();
            seen.modal = box->isModal();
            seen.direction = box->layoutDirection();
            if (auto* text = box->findChild<QLabel*>(QStringLiteral("MessageText"))) {
                seen.text = text->text();
                seen.alignment = text->alignment();
                seen.folds = text->wordWrap();
            }
            seen.icons = static_cast<int>(box->findChildren<QLabel*>().size()) - 1;
            const auto buttons = box->findChildren<QAbstractButton*>();
            seen.buttonCount = static_cast<int>(buttons.size());
            if (!buttons.isEmpty()) {
                seen.buttonText = buttons.first()->text();
                buttons.first()->click();
            }
        });
        action();
        return seen;
    }

private:
    static void useDataFolder(const QTemporaryDir& folder)
    {
        if (!folder.isValid()) {
            qFatal("no temporary folder for the journal");
        }
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.path()));
    }

    static void setUpOnce()
    {
        static const bool done = [] {
            setUpApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
            return true;
        }();
        Q_UNUSED(done);
    }

    QTemporaryDir dataFolder_; // outlives the window, which may still be writing its journal
    std::unique_ptr<TrainerWindow> window_;
};

} // namespace lamha::testing

#pragma once

#include "ControlRow.h"
#include "FieldSet.h"
#include "MessageText.h"
#include "TrainerState.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <vector>

class QPlainTextEdit;

namespace lamha {
class ResultAnnouncer;
}

namespace lamha {

// The trainer's one window. It builds its controls from the layout table, sends every event
// to one operation of its TrainerState and then shows what that operation changed. It holds
// no rule of the trainer itself and never reads a value back from a control.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(AuthorDetails author, QWidget* parent = nullptr);

    [[nodiscard]] auto trainer() const -> const TrainerState& { return state_; }

protected:
    auto event(QEvent* event) -> bool override;
    auto eventFilter(QObject* watched, QEvent* event) -> bool override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControl(const ControlRow& entry);
    void showChanges(FieldSet changes);
    void showField(const ControlRow& entry, QObject* control, Field field);
    void readingBoxEdited();
    void chooseSpeed(std::size_t speedIndex);
    void stop();
    // Runs one operation of the trainer, then shows what it changed.
    void perform(void (TrainerState::*operation)());
    void showMessage(const MessageText& message);
    [[nodiscard]] auto control(const char* name) const -> QObject*;

    TrainerState state_;
    AuthorDetails author_;
    std::vector<ControlRow> entries_;
    std::vector<QObject*> controls_; // one for each row of entries_
    std::array<std::vector<std::size_t>, kFieldCount> viewers_; // the rows that show each field
    QPlainTextEdit* readingBox_ = nullptr;
    ResultAnnouncer* announcer_ = nullptr;
    QString backgroundPicture_;
    QPixmap background_;
    bool activated_ = false;
    bool closing_ = false;
};

} // namespace lamha

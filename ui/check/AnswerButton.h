#pragma once

#include <QPushButton>

namespace lamha {

// One of the four answers of a question in the comprehension check: a push button that shows
// the answer's number on a disc at its right and the answer beside it, right-aligned and folded
// over as many lines as its width needs. Its text is the answer, so assistive technology reads
// the answer as its name. Enter and Space press it, as they press any button of a dialog; the
// arrow keys and the digits it leaves to the check, which moves between its answers with the
// one and chooses by number with the other. The answer that has the focus wears a dark ring three
// pixels wide in place of the style's faint one.
class AnswerButton : public QPushButton {
    Q_OBJECT

public:
    AnswerButton(int number, QWidget* parent);

    [[nodiscard]] auto hasHeightForWidth() const -> bool override { return true; }
    [[nodiscard]] auto heightForWidth(int width) const -> int override;
    [[nodiscard]] auto sizeHint() const -> QSize override;
    [[nodiscard]] auto minimumSizeHint() const -> QSize override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Places {
        QRect number;
        QRect text;
        int height = 0;
    };

    // Where the disc and the answer stand in a button of this width (and of the height the
    // answer needs).
    [[nodiscard]] auto placesFor(int width) const -> Places;

    int number_;
};

} // namespace lamha

#pragma once

#include <QPlainTextEdit>

#include <string>
#include <string_view>

namespace lamha {

class PhasePictures;

// The multi-line box that holds the passage. It hands its text over as the trainer counts it,
// with Windows line breaks (CR LF) between lines, and shows the trainer's text without
// raising a change. Tab leaves it, as in the platform's multi-line text boxes; Ctrl+Tab types
// a tab. It keeps no text of its own beyond what a QPlainTextEdit holds; while it steps up at a
// fractional screen density it keeps pictures of itself, one for each phase of its place.
class ReadingBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit ReadingBox(QWidget* parent);

    [[nodiscard]] auto readingText() const -> std::u16string;
    // Puts the trainer's text up, quietly: what the trainer writes is no user's edit.
    void showReadingText(std::u16string_view text);
    // Moves the box up or down to top, in its parent's pixels. A step moves the box's pixels
    // rather than drawing it anew, at fractional screen densities too (see PhasePictures).
    void moveTop(int top);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    PhasePictures* pictures_;
};

} // namespace lamha

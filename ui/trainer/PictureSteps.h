#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <cstdint>

class QInputEvent;
class QPlainTextEdit;

namespace lamha {

class BoxPicture;
class PhasePictures;

// Whether a move is a step of a run that scrolls the box, or puts it where it rests.
enum class Motion : std::uint8_t { Scrolling, AtRest };

// Steps a text box up at fractional screen densities as cheaply as at whole ones. Qt moves a
// widget's pixels only by whole device pixels (at 1.5 device pixels to the pixel, a step of one
// pixel has it draw the box and what it uncovers anew); a native window, though, is moved by
// the window system, which copies its pixels, at round(place × ratio) device pixels. So while
// a run scrolls the box at such a density, the box is drawn once into a picture, a BoxPicture
// inside the top-level window takes its place, and each step moves that window alone. The box
// itself meanwhile stands, unchanged and still shown, just below its parent's lower edge, out of
// sight: assistive technology still reads its text, and Tab still reaches it.
//
// The box is itself again, where the picture stood, as soon as it is more than a picture: a
// move at rest (the run stopped), the focus (Tab, or a click or wheel turn on the picture,
// which is then handed to the box at the same place), or its hiding. A change of what the box
// shows (a new page) draws the picture again. Anywhere else (whole densities, a platform without
// native child windows, the box with the focus) a move is PhasePictures' move.
class PictureSteps : public QObject {
public:
    // Watches box; lives as a child of it.
    explicit PictureSteps(QPlainTextEdit& box);
    PictureSteps(const PictureSteps&) = delete;
    PictureSteps(PictureSteps&&) = delete;
    auto operator=(const PictureSteps&) -> PictureSteps& = delete;
    auto operator=(PictureSteps&&) -> PictureSteps& = delete;
    ~PictureSteps() override;

    // Moves the box to place, in its parent's pixels.
    void move(QPoint place, Motion motion);

    // Watches the box's document for changes again, once the box has been given another.
    void watchDocument();

    // Whether a picture stands in the box's place now.
    [[nodiscard]] auto lifted() const -> bool { return lifted_; }
    // Where the box is shown, in its parent's pixels: its own place, or the picture's.
    [[nodiscard]] auto shownPlace() const -> QPoint;

protected:
    auto eventFilter(QObject* watched, QEvent* event) -> bool override;

private:
    [[nodiscard]] auto canLift(Motion motion) const -> bool;
    void lift(QPoint place);
    void showUncovered(QRect before) const;
    void settle();
    void drawPicture();
    void pictureStale();
    void handOver(QInputEvent& event);
    [[nodiscard]] auto placeInWindow(QPoint place) const -> QPoint;

    QPlainTextEdit& box_;
    PhasePictures* phases_;
    QPointer<BoxPicture> picture_;
    QPoint place_; // where the picture stands, in the box's parent's pixels
    qreal ratio_ = 0; // the ratio the picture was drawn at
    bool lifted_ = false;
    bool stale_ = true;
    QTimer redraw_; // draws the picture again once a change of the box is done
    QMetaObject::Connection documentChanges_;
};

} // namespace lamha

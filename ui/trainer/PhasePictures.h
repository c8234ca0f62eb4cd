#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>

#include <cstdint>
#include <vector>

class QWidget;

namespace lamha {

// Moves a widget by copying the pixels Qt would draw, where Qt itself would draw them afresh.
// Qt moves a widget's pixels only by whole device pixels: at 1.5 device pixels to the pixel, a
// move by one pixel makes it draw the widget, all its children and what they uncover again.
// Yet there a place on an even pixel lies on a device pixel and one on an odd pixel half-way
// between two, and what Qt draws at one place is what it draws at any other of the same phase,
// shifted by whole device pixels (but for a rare mark that falls half-way between two device
// pixels and is rounded up at one place and down at another). So the widget is drawn once into
// a picture for each phase it moves through (two at 1.5, four at 1.25 and 1.75; each as big as
// the widget in device pixels), and a move copies the picture of the new place's phase.
// Any other drawing of the widget (an edit, the cursor, a hover, a capture) is the widget's own
// and leaves every picture stale, to be drawn again at the next move. At whole ratios, where Qt
// copies pixels itself, and at ratios whose phases do not repeat within kLongestPeriod pixels,
// a move is Qt's plain move.
class PhasePictures : public QObject {
public:
    static constexpr int kLongestPeriod = 4;

    // Watches widget and every widget inside it; lives as a child of widget.
    explicit PhasePictures(QWidget& widget);

    // The number of pixels after which places have the same phase again at this ratio of device
    // pixels to pixels: 1 at whole ratios, 2 at 1.5, 4 at 1.25; 0 if more than kLongestPeriod.
    [[nodiscard]] static auto period(qreal ratio) -> int;

    // Moves the widget to place, in its parent's pixels.
    void move(QPoint place);

protected:
    auto eventFilter(QObject* watched, QEvent* event) -> bool override;

private:
    struct Picture {
        QPoint phase; // where the widget stands in the picture, in pixels
        QImage image;
    };

    enum class Watching : std::uint8_t { Start, Stop };

    void watch(QObject& object, Watching watching); // object and everything inside it
    auto pictureAt(QPoint phase, qreal ratio) -> const Picture&;
    void copy(QWidget& part, const Picture& picture) const;

    QWidget& widget_;
    std::vector<Picture> pictures_;
    qreal ratio_ = 0; // the ratio the pictures were drawn at
    const Picture* copying_ = nullptr; // while a move is shown, the picture it copies
    bool drawingPicture_ = false;
};

} // namespace lamha

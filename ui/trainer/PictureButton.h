#pragma once

#include <QToolButton>

namespace lamha {

// A push button with a picture, a caption or both, that Enter presses as Space does, as the
// platform's buttons are pressed. Otherwise a plain QToolButton.
class PictureButton : public QToolButton {
    Q_OBJECT

public:
    explicit PictureButton(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace lamha

/*
 * Gives a tool button that takes keyboard focus by Tab or click and is also pressed by Return or
 * Enter.
 */
#include "PictureButton.h"

#include <QKeyEvent>

namespace lamha {

PictureButton::PictureButton(QWidget* parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void PictureButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

} // namespace lamha

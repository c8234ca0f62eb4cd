#pragma once

#include <QLabel>

namespace lamha {

// A label with a single-pixel border in the frame colour, black, whatever the colour of its
// text. (Qt draws a plain frame in the text's colour.)
class FramedLabel : public QLabel {
    Q_OBJECT

public:
    explicit FramedLabel(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace lamha

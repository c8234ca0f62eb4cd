#pragma once

#include <QWidget>

namespace lamha {

// Tells assistive technology of the reading-speed result the moment it appears. A screen
// reader speaks an object of the notification role when it comes into view, so this is such
// an object: a control without size or focus that, on announce, takes the result as its
// accessible name and comes into view once. The result label itself cannot be it, because
// its blinking brings it into view ten times over. It draws nothing and knows no result of
// its own; the window it announces for gives it the object name it is found by.
class ResultAnnouncer : public QWidget {
    Q_OBJECT

public:
    ResultAnnouncer(const char* name, QWidget* parent);

    void announce(const QString& text);
};

} // namespace lamha

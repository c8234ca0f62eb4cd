#pragma once

#include "MessageText.h"

#include <QDialog>

namespace lamha {

// A modal message with a single OK button and no icon, or, when the message asks, its
// confirming button and one that takes the user back (Esc does that too). Unlike QMessageBox it never folds a
// line: the trainer's messages lay their lines out with counted spaces, and a folded line would
// break that layout. The text is right-aligned; its reading order is the message's own.
class MessageDialog : public QDialog {
    Q_OBJECT

public:
    MessageDialog(const MessageText& message, QWidget* parent);
};

} // namespace lamha

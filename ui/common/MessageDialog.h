#pragma once

#include "MessageText.h"

#include <QDialog>

namespace lamha {

// A modal message with a single OK button and no icon, or, when the message asks, its
// confirming button and one that takes the user back (Esc and Enter do that too). Unlike QMessageBox it never folds a
// line: the trainer's messages lay their lines out with counted spaces, and a folded line would
// break that layout. The text is right-aligned; its reading order is the message's own.
class MessageDialog : public QDialog {
    Q_OBJECT

public:
    MessageDialog(const MessageText& message, QWidget* parent);

    // A message as it is read aloud: each line's words once spaced, blank lines left out.
    // "   أي      (إجمالي …)  \r   " gives "أي (إجمالي …)".
    static auto spokenText(const QString& text) -> QString;
};

} // namespace lamha

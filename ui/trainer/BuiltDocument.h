#pragma once

#include "DocumentSettings.h"

#include <QString>

#include <memory>
#include <vector>

class QTextDocument;

namespace lamha {

// A document for the reading box, built whole on another thread: the lines as ShownText lays
// them out, in a QTextDocument with a plain-text layout and the box's settings, so that the
// window's thread has only to take it in (QPlainTextEdit::setDocument) where building it
// would keep the window from answering for a tenth of a second or more. It touches nothing but
// what it is given and what it makes, so it may be built on any thread.
//
// The document belongs to no thread once built: the thread that takes it pulls it into its own
// (QObject::moveToThread), and it may be deleted on any thread until then.
struct BuiltDocument {
    std::unique_ptr<QTextDocument> document;
    std::vector<int> displayBreaks; // as ShownText finds them in the document's text
    std::vector<int> lineSeparators;
    bool gathered = false;

    // lines: the text in the document's form, without display breaks.
    static auto build(const QString& lines, const DocumentSettings& settings) -> BuiltDocument;
};

} // namespace lamha

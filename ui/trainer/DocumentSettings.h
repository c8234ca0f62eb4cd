#pragma once

#include <QFont>
#include <QTextOption>
#include <Qt>

class QTextDocument;

namespace lamha {

// What a text box's document carries besides its text: its face, its alignment, direction and
// wrapping, its margin, the caret's width. A document built to replace the box's own is given
// these before its text, so that taking it in lays nothing out again. Copies of values only: it
// can be handed to another thread.
struct DocumentSettings {
    QFont font;
    QTextOption option;
    qreal margin = 0;
    qreal indentWidth = 0;
    bool designMetrics = false;
    Qt::CursorMoveStyle cursorMoveStyle = Qt::LogicalMoveStyle;
    int cursorWidth = 1; // of its plain-text layout

    // The settings of document, whose layout is a QPlainTextDocumentLayout.
    static auto of(const QTextDocument& document) -> DocumentSettings;
    // Gives them to document, whose layout is a QPlainTextDocumentLayout.
    void applyTo(QTextDocument& document) const;
};

} // namespace lamha

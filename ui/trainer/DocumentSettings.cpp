/*
 * Copies presentation settings out of one QTextDocument and into another, the caret's width
 * through the plain-text layout and the rest through the document itself.
 */
#include "DocumentSettings.h"

#include <QPlainTextDocumentLayout>
#include <QTextDocument>

namespace lamha {

auto DocumentSettings::of(const QTextDocument& document) -> DocumentSettings
{
    // Null for any other kind of layout; the width is then 1, the struct's own default.
    const auto* layout = qobject_cast<const QPlainTextDocumentLayout*>(document.documentLayout());
    return {.font = document.defaultFont(),
        .option = document.defaultTextOption(),
        .margin = document.documentMargin(),
        .indentWidth = document.indentWidth(),
        .designMetrics = document.useDesignMetrics(),
        .cursorMoveStyle = document.defaultCursorMoveStyle(),
        .cursorWidth = layout != nullptr ? layout->cursorWidth() : 1};
}

void DocumentSettings::applyTo(QTextDocument& document) const
{
    document.setDefaultFont(font);
    document.setDefaultTextOption(option);
    document.setDocumentMargin(margin);
    document.setIndentWidth(indentWidth);
    document.setUseDesignMetrics(designMetrics);
    document.setDefaultCursorMoveStyle(cursorMoveStyle);
    // The plain-text layout must be installed before this call: with another one the caret's width
    // is silently skipped, though the settings above still apply.
    if (auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document.documentLayout())) {
        layout->setCursorWidth(cursorWidth);
    }
}

} // namespace lamha

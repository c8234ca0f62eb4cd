#include "BuiltDocument.h"

#include "ShownText.h"

#include <QPlainTextDocumentLayout>
#include <QTextDocument>

namespace lamha {

auto BuiltDocument::build(const QString& lines, const DocumentSettings& settings) -> BuiltDocument
{
    ShownText shown = ShownText::fromLines(lines);
    auto document = std::make_unique<QTextDocument>();
    // The layout and the settings come first, while there is nothing to lay out again.
    document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
    settings.applyTo(*document);
    document->setUndoRedoEnabled(false);
    document->setPlainText(shown.text);
    document->setUndoRedoEnabled(true);
    document->moveToThread(nullptr);
    return {.document = std::move(document),
        .displayBreaks = std::move(shown.displayBreaks),
        .lineSeparators = std::move(shown.lineSeparators),
        .gathered = shown.gathered};
}

} // namespace lamha

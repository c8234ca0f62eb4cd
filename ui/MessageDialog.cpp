/*
 * Builds a modal box that shows one message above an OK button. The constructor does all the work,
 * and OK closes the box through accept.
 */
#include "MessageDialog.h"

#include "Fonts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace lamha {
namespace {

constexpr int kMargin = 18;
constexpr int kSpacing = 14;

} // namespace

MessageDialog::MessageDialog(const MessageText& message, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MessageBox"));
    setModal(true);
    setWindowTitle(message.title);
    setFont(messageFont());
    setLayoutDirection(message.reading);

    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("MessageText"));
    // Without this QLabel guesses the format and could render text that looks like markup.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(false);
    // AlignAbsolute keeps the text on the right; a right-to-left layout would otherwise mirror
    // AlignRight to the left.
    text->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    text->setText(message.text);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);
    layout->addWidget(text);
    layout->addWidget(buttons);
    // The box keeps to its content's size hint, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace lamha

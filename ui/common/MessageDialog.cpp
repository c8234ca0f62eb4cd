#include "MessageDialog.h"

#include "Fonts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lamha {
namespace {

constexpr int kMargin = 18;
constexpr int kSpacing = 14;
// Room around the text for what its letters draw past their advances: a label sized to its
// text otherwise cuts the pixel or two a first or last letter reaches beyond it.
constexpr int kInkRoom = 2;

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
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(false);
    text->setContentsMargins(kInkRoom, kInkRoom, kInkRoom, kInkRoom);
    text->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    text->setText(message.text);

    auto* buttons = new QDialogButtonBox(this);
    if (message.confirmation.isEmpty()) {
        buttons->addButton(QDialogButtonBox::Ok);
    } else {
        buttons->addButton(message.confirmation, QDialogButtonBox::AcceptRole)
            ->setObjectName(QStringLiteral("Confirm"));
        QPushButton* back = buttons->addButton(
            message.staying.isEmpty() ? QStringLiteral("تراجع") : message.staying, QDialogButtonBox::RejectRole);
        back->setObjectName(QStringLiteral("Cancel"));
        if (!message.staying.isEmpty()) {
            back->setDefault(true);
            back->setFocus(Qt::OtherFocusReason);
        }
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);
    layout->addWidget(text);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace lamha

#include "MessageDialog.h"

#include "Fonts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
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

    // A screen reader reads a dialog's name and description, and may skip the label inside:
    // the description is the text, without the spaces that lay its lines out.
    setAccessibleDescription(spokenText(message.text));

    auto* buttons = new QDialogButtonBox(this);
    if (message.confirmation.isEmpty()) {
        buttons->addButton(QDialogButtonBox::Ok);
    } else {
        // What cannot be undone is never done by Enter: the button that takes the user back is
        // the default one, and has the focus.
        QPushButton* confirm = buttons->addButton(message.confirmation, QDialogButtonBox::AcceptRole);
        confirm->setObjectName(QStringLiteral("Confirm"));
        confirm->setAutoDefault(false);
        QPushButton* back = buttons->addButton(
            message.staying.isEmpty() ? QStringLiteral("تراجع") : message.staying, QDialogButtonBox::RejectRole);
        back->setObjectName(QStringLiteral("Cancel"));
        back->setDefault(true);
        back->setFocus(Qt::OtherFocusReason);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);
    layout->addWidget(text);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Without a window manager nobody gives the window under the box its focus back, and its
    // keys, Esc among them, would go nowhere until it was clicked.
    connect(this, &QDialog::finished, this, [this] {
        if (QWidget* owner = parentWidget()) {
            owner->window()->activateWindow();
        }
    });
}

auto MessageDialog::spokenText(const QString& text) -> QString
{
    QStringList lines;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n]")))) {
        if (const QString words = line.simplified(); !words.isEmpty()) {
            lines.append(words);
        }
    }
    return lines.join(u'\n');
}

} // namespace lamha

/*
 * Builds the wording of the program's fixed message boxes: a title, a text padded with counted
 * spaces, and a reading order. Each call returns a new value and keeps no state; MessageDialog
 * turns that value into a window. No confirmation is set here, so these boxes only tell and close
 * with OK.
 */
#include "MessageText.h"

#include "Spaces.h"

#include <QStringList>

namespace lamha {
namespace {

// Breaks go between lines and not after the last, so three lines give two breaks. A line of spaces
// alone still takes a row in the box, though MessageDialog::spokenText drops it.
auto joinLines(const QStringList& lines) -> QString
{
    return lines.join(u'\n');
}

} // namespace

auto MessageText::methodHelp() -> MessageText
{
    return {
        .title = QStringLiteral("طريقة حساب السرعة يدويا"),
        .text = joinLines({
            spaces(12) + QStringLiteral("(عدد الكلمات بالصفحة × عدد الصفحات ) ÷ الوقت بالدقيقة"),
            spaces(3),
            spaces(3) + QStringLiteral("أي            (إجمالي عـدد الكلمات  ÷ إجمالي الوقت بالدقيقة)") + spaces(1),
            spaces(3),
            spaces(1) + QStringLiteral("ملاحظة : يجب تحويل كل من الثواني و الساعات لدقائق ثم إضافتها للدقائق")
                + spaces(1),
        }),
    };
}

auto MessageText::about(const AuthorDetails& author) -> MessageText
{
    // The name and place are not tested for being empty, unlike the addresses: their rows stay
    // either way.
    QStringList lines = {
        spaces(43) + QStringLiteral("برنامج القراءة السريعة  ( الإصـدار الأول )") + spaces(1),
        spaces(2),
        spaces(10) + QStringLiteral("برنامج بسيط يساعدك على زيادة سرعة قراءتك") + spaces(1),
        spaces(2),
        QStringLiteral("تقوم فكرته على محاولة قراءة السطور بالنص المتحرك قبل إختفائه") + spaces(3),
        QStringLiteral("ثم الضغط على زر قف بعد قراءة عدة صفحات ليقوم البرنامج بحساب سرعتك") + spaces(2),
        spaces(1) + QStringLiteral("غير السرعات حسب قدرتك و أعد التجربة عدة مرات حتى تحصل على السرعة التي تطمح لهـا")
            + spaces(2),
        spaces(2),
        spaces(1)
            + QStringLiteral("مع ملاحظـة أنه يمكنك تغيير النص وذلك بتحديده ثم لصق غيره أو كتابة غيره (لا أنصح بذلك)")
            + spaces(1),
        spaces(2),
        spaces(1) + QStringLiteral("قام ببرمجة و تصميم هذا البرنامج أخوكم /") + spaces(1) + author.name + spaces(1),
        spaces(27) + author.place + spaces(1),
        spaces(3),
    };
    // A build that names no address has no one to write to: the invitation goes with the
    // addresses, and with one of them only, that one stands alone.
    QStringList addresses;
    for (const QString& address : {author.firstAddress, author.secondAddress}) {
        if (!address.isEmpty()) {
            addresses << address;
        }
    }
    if (!addresses.isEmpty()) {
        // Since + binds tighter than <<, this appends three lines. With addresses "a" and "b" the
        // second is six spaces, "a  أو b" and sixteen spaces; with "a" alone, join adds no
        // separator.
        lines << spaces(14) + QStringLiteral("للتواصل و تقديم الإقتراحات لتطوير البرنامج نأمل مراسلتنا على") + spaces(1)
              << spaces(6) + addresses.join(spaces(2) + QStringLiteral("أو") + spaces(1)) + spaces(16) << spaces(3);
    }
    lines << spaces(40) + QStringLiteral("إخواني .. لا تنسوني من دعوة صالحة") + spaces(1) << spaces(2);
    return {
        .title = spaces(32) + QStringLiteral("نبذة عن البرنامج و المبرمج"),
        .text = joinLines(lines),
    };
}

auto MessageText::farewell() -> MessageText
{
    // The dialog takes this order as its whole layout direction, yet the text stays at the right
    // because its label is aligned absolutely.
    return {
        .title = QStringLiteral("إلى اللقاء"),
        .text = QStringLiteral("أتمنى أن تكون قد إستفدت من هذا البرنامج .. لا تنسنا من خالص دعائك"),
        .reading = Qt::LeftToRight,
    };
}

auto MessageText::pasteTooLong() -> MessageText
{
    // The limit is spelled out in the wording, not computed, so a change of capacity must be
    // repeated here.
    return {
        .title = QStringLiteral("النص طويل جدا"),
        .text = joinLines({
            QStringLiteral("لا يتسع صندوق القراءة لأكثر من ثمانية ملايين حرف"),
            QStringLiteral("لم يلصق شيء من هذا النص ، فاختر جزءا أقصر منه"),
        }),
    };
}

} // namespace lamha

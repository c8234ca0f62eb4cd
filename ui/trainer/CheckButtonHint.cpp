/*
 * Turns the check's availability into the Arabic text shown to the user: one sentence for the
 * button, and the same sentence under a title for a message box, so the two always agree.
 */
#include "CheckButtonHint.h"

namespace lamha {

auto checkButtonHint(CheckAvailability availability) -> QString
{
    switch (availability) {
    case CheckAvailability::Ready:
        return QStringLiteral("يسألك عن النصوص التي عرضتها التجربة الأخيرة كاملة، ويحسب سرعتك الفعلية");
    case CheckAvailability::NoRunYet:
        return QStringLiteral("ابدأ تجربة أولًا: يسألك الاختبار عن النصوص التي تعرضها التجربة كاملة");
    case CheckAvailability::RunGoingOn: return QStringLiteral("أوقف التجربة أولًا، ثم اختبر فهمك لما قرأت");
    case CheckAvailability::NoWholePassage:
        return QStringLiteral(
            "لم تعرض هذه التجربة نصًا من نصوص البرنامج حتى آخره، والأسئلة عن نصوص البرنامج وحدها لا عن نص تكتبه بنفسك");
    case CheckAvailability::NoSpeed:
        return QStringLiteral(
            "توقفت التجربة قبل أن تعدّ ساعة الإيقاف ثانية واحدة، فلا سرعة لها تُحسب منها سرعتك الفعلية");
    case CheckAvailability::Answered:
        return QStringLiteral(
            "أجبت عن أسئلة هذه التجربة، ولا يُحسب لها إلا اختبارك الأول؛ ابدأ تجربة جديدة لتختبر فهمك مرة أخرى");
    }
    // Reached only by a value that no case names; the null string then leaves checkRefusal's box
    // with a title and no text.
    return {};
}

auto checkRefusal(CheckAvailability availability) -> MessageText
{
    // For Ready this text says what the check does, not why it is refused, so it suits only the
    // other states.
    return {.title = QStringLiteral("اختبر فهمك"), .text = checkButtonHint(availability)};
}

} // namespace lamha

#include "CheckButtonHint.h"

namespace lamha {

auto checkButtonHint(CheckAvailability availability) -> QString
{
    switch (availability) {
    case CheckAvailability::Ready:
        return QStringLiteral("يسألك عن النصوص التي عرضها التدريب الأخير كاملة، ويحسب سرعتك الفعلية");
    case CheckAvailability::NoRunYet:
        return QStringLiteral("ابدأ تدريبًا أولًا: يسألك الاختبار عن النصوص التي يعرضها التدريب كاملة");
    case CheckAvailability::RunGoingOn: return QStringLiteral("أوقف التدريب أولًا، ثم اختبر فهمك لما قرأت");
    case CheckAvailability::NoWholePassage:
        return QStringLiteral(
            "لم يعرض هذا التدريب نصًا من نصوص البرنامج حتى آخره، والأسئلة عن نصوص البرنامج وحدها لا عن نص تكتبه بنفسك");
    case CheckAvailability::NoSpeed:
        return QStringLiteral("توقف التدريب قبل أن تعدّ ساعة الإيقاف ثانية واحدة، فلا سرعة له تُحسب منها سرعتك الفعلية");
    case CheckAvailability::Answered:
        return QStringLiteral(
            "أجبت عن أسئلة هذا التدريب، ولا يُحسب له إلا اختبارك الأول؛ ابدأ تدريبًا جديدًا لتختبر فهمك مرة أخرى");
    }
    return {};
}

} // namespace lamha

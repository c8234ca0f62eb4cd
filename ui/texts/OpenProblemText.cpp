/*
 * Puts a failed opening into words for the user, and converts paths between the file system's form
 * and Qt's. openProblemMessage sets the reason from whatIsWrong under the file's path, and
 * whatIsWrong takes the list of formats from formatsThatOpen where the kind of file is the
 * trouble.
 */
#include "OpenProblemText.h"

#include "BookOpening.h"
#include "JournalMessages.h"

#include <QFile>
#include <QStringList>

namespace lamha {
namespace {

// A 64-bit divisor that turns the byte limit into whole mebibytes, rounding down: 10485760 bytes
// would read as 10.
constexpr std::uint64_t kMebibyte = std::uint64_t{1024} * 1024;

auto whatIsWrong(OpenProblem problem) -> QString
{
    switch (problem) {
    case OpenProblem::NotFound: return QStringLiteral("لا يوجد ملف بهذا الاسم في هذا المكان: لعله نُقل أو حُذف.");
    case OpenProblem::NotAFile: return QStringLiteral("هذا ليس ملفًا يُقرأ، بل مجلد أو جهاز.");
    case OpenProblem::NotReadable: return QStringLiteral("لا يسمح لك النظام بقراءة هذا الملف.");
    case OpenProblem::Empty: return QStringLiteral("الملف فارغ، لا كلمات فيه.");
    case OpenProblem::TooLarge:
        return QStringLiteral("الملف أكبر مما يفتحه البرنامج (%1 ميغابايت)، أو نصه أطول مما يتسع له.")
            .arg(kMaximumBookBytes / kMebibyte);
    case OpenProblem::NotText: return QStringLiteral("لا نص في هذا الملف يستطيع البرنامج قراءته بأي ترميز يعرفه.");
    case OpenProblem::UnsupportedFormat:
        return QStringLiteral("لا يفتح البرنامج هذا النوع من الملفات.\nيفتح البرنامج: %1.").arg(formatsThatOpen());
    case OpenProblem::PortableDocument:
        return QStringLiteral("لا يفتح البرنامج ملفات PDF، لكنك تستطيع أن تقرأ فيه نص هذا الملف:\n"
                              "افتح الملف في قارئ PDF، وانسخ نصه، ثم الصقه مكان النص في نافذة التدريب.\n"
                              "يفتح البرنامج: %1.")
            .arg(formatsThatOpen());
    case OpenProblem::Damaged: return QStringLiteral("الملف تالف، فتعذرت قراءة محتواه.");
    case OpenProblem::Encrypted: return QStringLiteral("الملف محمي بكلمة سر أو بقفل يمنع نسخه، فتعذرت قراءة نصه.");
    case OpenProblem::ArchiveTooLarge:
        return QStringLiteral("محتوى هذا الملف المضغوط أكبر مما يفتحه البرنامج (%1 ميغابايت).")
            .arg(kMaximumBookBytes / kMebibyte);
    }
    // Reached by a value that none of the cases names, so that the user still gets a sentence.
    return QStringLiteral("تعذرت قراءة الملف.");
}

} // namespace

auto formatsThatOpen() -> QString
{
    const QString first = QStringLiteral("ملفات النص العادي، وصفحات HTML، وكتب EPUB،");
    const QString second = QStringLiteral("ومستندات Word ‏(docx)، ومستندات OpenDocument ‏(odt)");
    return first + u'\n' + second;
}

auto shownPath(const std::filesystem::path& file) -> QString
{
    // Goes through the path's raw bytes, decoded by Qt's rules for file names; pathOf encodes by
    // the same rules.
    return QFile::decodeName(QByteArray::fromStdString(file.native()));
}

auto pathOf(const QString& file) -> std::filesystem::path
{
    return {QFile::encodeName(file).toStdString()};
}

auto openProblemMessage(OpenProblem problem, const std::filesystem::path& file) -> MessageText
{
    // Heading, path and reason each start a line of their own; the reason may itself hold line
    // breaks.
    const QStringList lines
        = {QStringLiteral("تعذر فتح الملف:"), pathLeftToRight(shownPath(file)), whatIsWrong(problem)};
    return {.title = QStringLiteral("تعذر فتح الملف"), .text = lines.join(u'\n')};
}

} // namespace lamha

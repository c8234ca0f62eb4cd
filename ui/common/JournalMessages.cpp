/*
 * Words a journal problem in Arabic, one line for each thing the user has to know.
 * journalProblemText gives what happened, the path, and what became of a damaged file;
 * journalProblemMessage puts that first and adds whether the result was kept. Every path goes
 * through pathText, so that its folders keep their order among right-to-left lines. Nothing here
 * holds state.
 */
#include "JournalMessages.h"

#include <QStringList>

namespace lamha {
namespace {

auto pathText(const std::filesystem::path& file) -> QString
{
    // An empty path has nothing to show, so an Arabic remark takes its place, without the
    // left-to-right embedding.
    return file.empty() ? QStringLiteral("(لا يحدد النظام مجلدًا لبيانات المستخدم)")
                        : pathLeftToRight(QString::fromStdString(file.string()));
}

auto whatHappened(JournalFailure failure) -> QString
{
    // Each sentence ends in a colon because the path follows on the next line. With no default, a
    // compiler can warn of a failure added without a text; InputOutput leaves the switch for the
    // general sentence below.
    switch (failure) {
    case JournalFailure::FolderNotCreatable: return QStringLiteral("تعذر إنشاء المجلد الذي يُحفظ فيه سجل نتائجك:");
    case JournalFailure::NotWritable: return QStringLiteral("لا يستطيع البرنامج الكتابة في سجل نتائجك أو في مجلده:");
    case JournalFailure::DiskFull: return QStringLiteral("لم يبق على القرص مكان لحفظ سجل نتائجك:");
    case JournalFailure::NotADatabase: return QStringLiteral("ملف سجل نتائجك ليس سجلًا يستطيع البرنامج قراءته:");
    case JournalFailure::Truncated: return QStringLiteral("ملف سجل نتائجك ناقص، فُقد جزؤه الأخير:");
    case JournalFailure::Corrupt: return QStringLiteral("ملف سجل نتائجك تالف:");
    case JournalFailure::Locked: return QStringLiteral("برنامج آخر يُبقي ملف سجل نتائجك مقفلًا منذ مدة:");
    case JournalFailure::NewerVersion:
        return QStringLiteral("سجل نتائجك كتبه إصدار أحدث من هذا البرنامج، فلم يغيّر فيه هذا الإصدار شيئًا:");
    case JournalFailure::NotAJournal:
        return QStringLiteral("في مكان سجل نتائجك قاعدة بيانات لبرنامج آخر، فلم يغيّر فيها هذا البرنامج شيئًا:");
    case JournalFailure::InputOutput: break;
    }
    return QStringLiteral("تعذرت القراءة من سجل نتائجك أو الكتابة فيه:");
}

} // namespace

auto pathLeftToRight(const QString& path) -> QString
{
    constexpr char16_t kLeftToRightEmbedding = u'\u202A';
    constexpr char16_t kPopDirectionalFormatting = u'\u202C';
    constexpr char16_t kLeftToRightMark = u'\u200E';
    // Hebrew letters have the class DirR and Arabic ones DirAL; both count as right to left.
    const auto rightToLeft
        = [](QChar character) { return character.direction() == QChar::DirR || character.direction() == QChar::DirAL; };
    const auto strong
        = [&rightToLeft](QChar character) { return rightToLeft(character) || character.direction() == QChar::DirL; };
    QString marked;
    // Two more for the embedding and its end; marks after slashes may still make it grow.
    marked.reserve(path.size() + 2);
    marked += QChar(kLeftToRightEmbedding);
    for (qsizetype index = 0; index < path.size(); ++index) {
        marked += path[index];
        if (path[index] != u'/') {
            continue;
        }
        // The nearest letter before the slash, and the first letter or digit after it: digits
        // after Arabic letters read right to left with them.
        qsizetype before = index - 1;
        // Digits, spaces and even earlier slashes are passed over: in "سلمى/12/كتب" the second
        // slash finds the last letter of "سلمى".
        while (before >= 0 && !strong(path[before])) {
            --before;
        }
        qsizetype after = index + 1;
        while (after < path.size() && !strong(path[after]) && !path[after].isDigit()) {
            ++after;
        }
        // In "/home/سلمى/كتب/a.txt" only the slash between the two Arabic names gets a mark. The
        // first has no letter before it, the second follows a Latin one, and the last comes before
        // "a", which turns the direction by itself.
        if (before >= 0 && rightToLeft(path[before]) && after < path.size() && path[after].direction() != QChar::DirL) {
            marked += QChar(kLeftToRightMark);
        }
    }
    // Ends the embedding, so that text after the path on the same line keeps its own direction.
    marked += QChar(kPopDirectionalFormatting);
    return marked;
}

auto journalProblemText(const JournalProblem& problem) -> QString
{
    // A folder that cannot be made is named itself: the file in it was never the trouble.
    const std::filesystem::path named
        = problem.failure == JournalFailure::FolderNotCreatable ? problem.file.parent_path() : problem.file;
    QStringList lines = {whatHappened(problem.failure), pathText(named)};
    if (!problem.setAsideAs.empty()) {
        lines << QStringLiteral("فنُقل الملف جانبًا كما هو، دون أن يُحذف منه شيء، باسم:") << pathText(problem.setAsideAs);
    } else if (isDamage(problem.failure)) {
        // Said of damage alone: with any other failure and no new name, the message says nothing
        // of moving the file.
        lines << QStringLiteral("وتعذر نقله جانبًا، فتُرك في مكانه كما هو.");
    }
    return lines.join(u'\n');
}

auto journalProblemMessage(const JournalReport& report) -> MessageText
{
    QStringList lines = {journalProblemText(report.problem)};
    // Every task but RecordCheck gets the wording for a run's own result.
    if (report.task == JournalTask::RecordCheck) {
        // A fresh journal does not hold the run the check was about.
        lines << (report.outcome == TaskOutcome::Done
                ? QStringLiteral("وبدأ سجل جديد، ولم تُحفظ فيه نتيجة اختبار فهمك، لأن تجربتها في الملف القديم.")
                : QStringLiteral("لذلك لم تُحفظ نتيجة اختبار فهمك في السجل."));
    } else {
        lines << (report.outcome == TaskOutcome::Done ? QStringLiteral("وبدأ سجل جديد، وحُفظت فيه نتيجة هذه التجربة.")
                                                      : QStringLiteral("لذلك لم تُحفظ نتيجة هذه التجربة في السجل."));
    }
    // Tells the user that the notice will not come again this session; nothing here counts
    // messages, so the caller has to keep to that.
    lines << QStringLiteral("يبقى البرنامج يعمل كالمعتاد، ولن يتكرر هذا التنبيه حتى تفتح البرنامج من جديد.");
    return {.title = QStringLiteral("سجل نتائجك"), .text = lines.join(u'\n')};
}

} // namespace lamha

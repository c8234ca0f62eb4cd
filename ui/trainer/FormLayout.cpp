/*
 * Builds the constant table that describes the trainer's window: places, words, fonts, colours,
 * screen-reader texts, the Field a control shows and the Action it starts. buildLayout joins three
 * runs of rows, a fixed list, one generated option for each speed and a second fixed list, and
 * their order in the vector is the order of creation. formLayout builds that vector on its first
 * call and hands out the same one from then on, and layoutRow searches it by name. The window's
 * own look and the resolution hint stand outside the table and are composed anew on each call.
 */
#include "FormLayout.h"

#include "CheckButtonHint.h"
#include "ControlNames.h"
#include "DisplayMode.h"
#include "QtText.h"
#include "RunWording.h"
#include "Spaces.h"
#include "SpeedTable.h"

#include <QStringLiteral>

#include <cstring>

namespace lamha {
namespace {

// Arguments are red, green and blue, 0x00 to 0xFF. The rows share these constants, so changing one
// recolours every control that names it: kRed, for instance, colours the page number and both word
// counts.
const QColor kBlack(0x00, 0x00, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kDarkRed(0xC0, 0x00, 0x00);
const QColor kGreen(0x00, 0xFF, 0x00);
const QColor kYellow(0xFF, 0xFF, 0x00);
// Serves two ways: as the background of frames, options and most buttons, and as the text colour
// of the last effective speed and the chosen text, which stand directly on the picture. A darker
// shade would suit the first use and make the second hard to read.
const QColor kLavender(0xC0, 0xC0, 0xFF);
const QColor kExitBlue(0x80, 0x80, 0xFF);

// Sizes are in points. At 96 dots per inch each of the five comes out at a whole number of pixels:
// 14.25 * 96 / 72 = 19, and likewise 12 gives 16, 9.75 gives 13, 18 gives 24 and 11.25 gives 15.
constexpr double kReadingPoints = 14.25;
constexpr double kCaptionPoints = 12;
constexpr double kCountPoints = 9.75;
constexpr double kClockPoints = 18;
constexpr double kUnitPoints = 11.25;

// Absolute: right means the right edge, in a right-to-left control too.
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
// Centred both ways. The middle is the same in either reading direction, so this needs no
// AlignAbsolute as kRight does.
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

// The speed options stand one under the other in their frame; the first and last carry words
// beside the number and are wider.
constexpr int kSpeedOptionLeft = 240;
// Measured from the top of the speed frame, not of the window.
constexpr int kSpeedOptionFirstTop = 360;
// From the top of one option to the top of the next. It must stay larger than kSpeedOptionHeight
// or neighbours overlap; 360 - 255 leaves 105 between them. The frame is 3615 high, so nine
// options fit, the last ending at 360 + 8 * 360 + 255 = 3495, while a tenth would end at 3855,
// below the frame.
constexpr int kSpeedOptionPitch = 360;
constexpr int kSpeedOptionHeight = 255;
// With the left edge at 240 a wide option ends at 1695, inside the frame's width of 2295.
constexpr int kWideSpeedOption = 1455;
constexpr int kNarrowSpeedOption = 1215;

// Makes the row of one speed from its position in the speed tables. The names, captions and
// intervals are all read at the same index, so the three tables must keep the same order, and
// index must be below kSpeedCount. The index also becomes the row's option value, which ties the
// control to its speed: reordering the tables changes what a given option number means.
auto speedOption(std::size_t index) -> ControlRow
{
    // Tied to position, not to the caption's length: if a speed is added at either end, the new
    // one becomes wide and the former end becomes narrow.
    const bool wide = index == 0 || index == kSpeedCount - 1;
    // The top is the first top plus index pitches: index 2 gives 360 + 2 * 360 = 1080. The index
    // is cast to int before the multiplication, so that the sum stays in the signed arithmetic of
    // the other constants. The interval is put into the description in place of %1, so the spoken
    // text follows the speed table.
    return {
        .name = control::kSpeedOptions.at(index),
        .kind = ControlKind::OptionButton,
        .parent = control::kSpeedFrame,
        .place = {kSpeedOptionLeft, kSpeedOptionFirstTop + static_cast<int>(index) * kSpeedOptionPitch,
            wide ? kWideSpeedOption : kNarrowSpeedOption, kSpeedOptionHeight},
        .text = toQString(kSpeedCaptions.at(index)),
        .backColour = kLavender,
        .reading = Qt::LeftToRight,
        .accessibleDescription = QStringLiteral("تتحرك الصفحة خطوة كل %1 ملي ثانية").arg(kSpeedIntervals.at(index)),
        .shows = Field::SelectedSpeed,
        .option = static_cast<int>(index),
        .action = Action::ChooseSpeed,
    };
}

// Assembles the whole table; formLayout calls it once. Fixed words go in text, while content that
// changes is named by shows. The hint and the chosen text have neither, so their words do not come
// from this table. The exit button has a picture and no text, which is why it carries an
// accessibleName: a screen reader would otherwise have no word for it.
auto buildLayout() -> std::vector<ControlRow>
{
    // C++ takes designated initialisers only in the order the struct declares its fields, so a new
    // entry goes in at its field's place, not at the end of the row. A field left out keeps
    // ControlRow's default: captions name no kind, and controls standing directly on the window
    // name no parent. Places are left, top, width and height. The reading box, at {1680, 240,
    // 9000, 3495}, reaches down to 3735, just past the instruction's top at 3720, so the order of
    // these two rows decides which lies over the other.
    std::vector<ControlRow> rows = {
        {.name = control::kReadingBox,
            .kind = ControlKind::ReadingBox,
            .place = {1680, 240, 9000, 3495},
            .face = FontFace::Reading,
            .pointSize = kReadingPoints,
            .alignment = Qt::AlignHCenter | Qt::AlignTop,
            .toolTip = QStringLiteral("تستطيع تحديد هذه الأسطر و مسحها , وجلب قطعة جديدة أو كتابتها هنا"),
            .accessibleName = QStringLiteral("النص المتحرك"),
            .accessibleDescription
            = QStringLiteral("اقرأ هذه الأسطر قبل أن تختفي، ويمكنك تعديل النص أو حذفه وكتابة نص آخر أو لصقه"),
            .shows = Field::ReadingText,
            .topFrom = Field::BoxTop,
            .action = Action::EditText},
        {.name = control::kInstruction,
            .place = {840, 3720, 9555, 465},
            .text = QStringLiteral("حاول أن تقرأ هذه الأسطر قبل إختفائها بعدة سرعات ثم إضغط على زر التوقف بعد "
                                   "قراءة عدة صفحات "),
            .face = FontFace::Naskh,
            .pointSize = kReadingPoints,
            .textColour = kBlack,
            .alignment = kRight,
            .sizing = Sizing::FitText,
            .accessibleDescription = QStringLiteral("تعليمات التدريب")},
        {.name = control::kPageCaption,
            .place = {525, 960, 705, 465},
            .text = QStringLiteral("الصفحة"),
            .face = FontFace::Naskh,
            .pointSize = kReadingPoints,
            .textColour = kBlue,
            .alignment = kRight,
            .sizing = Sizing::FitText,
            .accessibleDescription = QStringLiteral("عنوان رقم الصفحة")},
        {.name = control::kPageNumber,
            .place = {555, 1320, 630, 525},
            .face = FontFace::Naskh,
            .pointSize = kReadingPoints,
            .textColour = kRed,
            .alignment = kCentre,
            .border = Border::Single,
            .accessibleDescription = QStringLiteral("رقم الصفحة المعروضة"),
            .shows = Field::PageNumber},
        {.name = control::kPageWordsCaption,
            .place = {75, 2400, 1590, 405},
            .text = QStringLiteral("عدد الكلمات الصفحة"),
            .face = FontFace::Naskh,
            .pointSize = kCaptionPoints,
            .textColour = kDarkRed,
            .alignment = kRight,
            .sizing = Sizing::FitText,
            .accessibleDescription = QStringLiteral("عنوان عدد كلمات الصفحة")},
        {.name = control::kPageWords,
            .kind = ControlKind::CountBox,
            .place = {360, 2760, 855, 375},
            .face = FontFace::Sans,
            .pointSize = kCountPoints,
            .textColour = kRed,
            .alignment = kCentre,
            .accessibleName = QStringLiteral("عدد كلمات الصفحة"),
            .accessibleDescription = QStringLiteral("عدد كلمات النص المعروض"),
            .shows = Field::PageWords},
        {.name = control::kTotalWordsCaption,
            .place = {60, 3120, 1530, 405},
            .text = QStringLiteral("إجمالي عدد الكلمات"),
            .face = FontFace::Naskh,
            .pointSize = kCaptionPoints,
            .textColour = kDarkRed,
            .alignment = kRight,
            .sizing = Sizing::FitText,
            .accessibleDescription = QStringLiteral("عنوان إجمالي عدد الكلمات")},
        {.name = control::kTotalWords,
            .kind = ControlKind::CountBox,
            .place = {240, 3480, 1095, 375},
            .face = FontFace::Sans,
            .pointSize = kCountPoints,
            .textColour = kRed,
            .alignment = kCentre,
            .accessibleName = QStringLiteral("إجمالي عدد الكلمات"),
            .accessibleDescription = QStringLiteral("كلمات كل الصفحات المعروضة منذ البداية"),
            .shows = Field::TotalWords},
        {.name = control::kSpeedFrame,
            .kind = ControlKind::Frame,
            .place = {360, 4200, 2295, 3615},
            .text = QStringLiteral("البداية (حدد السرعة التي ترغبها)"),
            .backColour = kLavender,
            .accessibleDescription = QStringLiteral("اختر سرعة لتبدأ التدريب")},
    };

    // The speed frame is the last row above, so the options follow their parent directly. Run
    // before the frame's row was in the list, this loop would put children ahead of the frame that
    // holds them.
    for (std::size_t index = 0; index < kSpeedCount; ++index) {
        rows.push_back(speedOption(index));
    }

    // Room is tight here, so check the neighbours before widening a control. Along the bottom the
    // last effective speed ends at 2880 + 3045 = 5925, progress runs from 6000 to 6975, the check
    // from 7125 to 8340, the texts from 8490 to 9465, and the exit starts at 9720. The clock and
    // mode frames must stay ahead of the rows naming them as parent. Those rows are placed from
    // the frame's corner: the hours box at {120, 240} stands at 3000, 5400 in the window. The
    // timers have no place, only an interval field and a tick action.
    const std::vector<ControlRow> rest = {
        {.name = control::kStopButton,
            .kind = ControlKind::Button,
            .place = {3600, 4200, 975, 855},
            .text = QStringLiteral("قف"),
            .backColour = kLavender,
            .reading = Qt::LeftToRight,
            .accessibleDescription = QStringLiteral("يوقف التدريب ويحسب سرعة قراءتك"),
            .picture = QStringLiteral(":/lamha/stop.svg"),
            .action = Action::Stop},
        {.name = control::kClockFrame,
            .kind = ControlKind::Frame,
            .place = {2880, 5160, 2415, 1215},
            .text = spaces(21) + QStringLiteral("الوقت"),
            .backColour = kLavender,
            .accessibleDescription = QStringLiteral("الوقت المنقضي")},
        {.name = control::kClockHours,
            .parent = control::kClockFrame,
            .place = {120, 240, 615, 615},
            .face = FontFace::Naskh,
            .pointSize = kClockPoints,
            .alignment = kCentre,
            .border = Border::Single,
            .accessibleDescription = QStringLiteral("الساعات"),
            .shows = Field::ClockHours},
        {.name = control::kClockMinutes,
            .parent = control::kClockFrame,
            .place = {840, 240, 615, 615},
            .face = FontFace::Naskh,
            .pointSize = kClockPoints,
            .alignment = kCentre,
            .border = Border::Single,
            .accessibleDescription = QStringLiteral("الدقائق"),
            .shows = Field::ClockMinutes},
        {.name = control::kClockSeconds,
            .parent = control::kClockFrame,
            .place = {1560, 240, 615, 615},
            .face = FontFace::Naskh,
            .pointSize = kClockPoints,
            .alignment = kCentre,
            .border = Border::Single,
            .accessibleDescription = QStringLiteral("الثواني"),
            .shows = Field::ClockSeconds},
        {.name = control::kHoursUnit,
            .parent = control::kClockFrame,
            .place = {165, 840, 405, 375},
            .text = QStringLiteral("ساعة"),
            .face = FontFace::Naskh,
            .pointSize = kUnitPoints,
            .textColour = kDarkRed,
            .alignment = kRight,
            .sizing = Sizing::FitText,
            .accessibleDescription = QStringLiteral("وحدة الساعات")},
        {.name = control::kMinutesUnit,
            .parent = control::kClockFrame,
            .place = {1035, 840, 375, 375},
            .text = QStringLiteral("دقيقة"),
            .face = FontFace::Naskh,
            .pointSize = kUnitPoints,
            .textColour = kDarkRed,
            .alignment = kRight,
            .sizing = Sizing::FitText,
            .accessibleDescription = QStringLiteral("وحدة الدقائق")},
        {.name = control::kSecondsUnit,
            .parent = control::kClockFrame,
            .place = {1800, 840, 330, 375},
            .text = QStringLiteral("ثانية"),
            .face = FontFace::Naskh,
            .pointSize = kUnitPoints,
            .textColour = kDarkRed,
            .alignment = kRight,
            .sizing = Sizing::FitText,
            .accessibleDescription = QStringLiteral("وحدة الثواني")},
        {.name = control::kResultCaption,
            .place = {3480, 6360, 1290, 465},
            .text = QStringLiteral("سرعة قراءتك"),
            .face = FontFace::Naskh,
            .pointSize = kReadingPoints,
            .textColour = kGreen,
            .alignment = kRight,
            .sizing = Sizing::FitText,
            .accessibleDescription = QStringLiteral("عنوان النتيجة")},
        {.name = control::kResult,
            .place = {4050, 6840, 195, 465},
            .face = FontFace::Naskh,
            .pointSize = kReadingPoints,
            .textColour = kYellow,
            .alignment = kCentre,
            .sizing = Sizing::FitText,
            .accessibleDescription = QStringLiteral("سرعة قراءتك بعدد الكلمات في الدقيقة"),
            .shows = Field::SpeedText,
            .visibleWhen = Field::SpeedVisible},
        {.name = control::kElapsedMinutes,
            .place = {120, 7440, 2295, 615},
            .accessibleDescription = QStringLiteral("الوقت المنقضي بالدقائق"),
            .shows = Field::ElapsedMinutesText,
            .visibility = Visibility::NeverShown},
        {.name = control::kHint,
            .place = {5520, 4320, 1815, 615},
            .face = FontFace::Sans,
            .pointSize = kCountPoints,
            .textColour = kYellow,
            .alignment = kCentre,
            .border = Border::Single,
            .accessibleDescription = QStringLiteral("دقة الشاشة المقترحة")},
        {.name = control::kModeFrame,
            .kind = ControlKind::Frame,
            .place = {5640, 5040, 1575, 735},
            .text = spaces(4) + QStringLiteral("وضع العرض"),
            .backColour = kLavender,
            .accessibleDescription = QStringLiteral("هل يتوقف التدريب بعد ست صفحات أم يستمر")},
        {.name = control::kSixPagesOption,
            .kind = ControlKind::OptionButton,
            .parent = control::kModeFrame,
            .place = {120, 240, 1335, 195},
            .text = toQString(displayModeName(DisplayMode::SixPages)),
            .textColour = kBlue,
            .backColour = kLavender,
            .accessibleDescription = QStringLiteral("يتوقف التدريب بعد الصفحة السادسة"),
            .shows = Field::DisplayMode,
            .option = static_cast<int>(DisplayMode::SixPages),
            .action = Action::ChooseDisplayMode},
        {.name = control::kContinuousOption,
            .kind = ControlKind::OptionButton,
            .parent = control::kModeFrame,
            .place = {120, 480, 1095, 195},
            .text = spaces(3) + toQString(displayModeName(DisplayMode::Continuous)),
            .textColour = kBlue,
            .backColour = kLavender,
            .accessibleDescription = QStringLiteral("يستمر التدريب حتى تضغط زر «قف»"),
            .shows = Field::DisplayMode,
            .option = static_cast<int>(DisplayMode::Continuous),
            .action = Action::ChooseDisplayMode},
        {.name = control::kAboutButton,
            .kind = ControlKind::Button,
            .place = {5760, 5880, 1335, 615},
            .text = QStringLiteral("نبذة عن البرنامج"),
            .backColour = kLavender,
            .accessibleDescription = QStringLiteral("معلومات عن البرنامج"),
            .action = Action::ShowAbout},
        {.name = control::kMethodButton,
            .kind = ControlKind::Button,
            .place = {5520, 6600, 1935, 375},
            .text = QStringLiteral("طريقة حساب السرعة  يدويا"),
            .backColour = kLavender,
            .accessibleDescription = QStringLiteral("كيف تحسب سرعة قراءتك بنفسك"),
            .action = Action::ShowMethodHelp},
        // Beyond the trainer's first controls, on a free place of the picture under the two
        // help buttons, side by side: the user's progress, under the method button, and the
        // check of understanding beside it, short of the exit.
        {.name = control::kProgressButton,
            .kind = ControlKind::Button,
            .place = {6000, 7185, 975, 855},
            .text = QStringLiteral("تقدمك"),
            .backColour = kLavender,
            .accessibleDescription = QStringLiteral("يعرض نتائجك السابقة ورسمًا لسرعة قراءتك يومًا بعد يوم"),
            .picture = QStringLiteral(":/lamha/progress.svg"),
            .action = Action::ShowProgress},
        // Not one of the window's first controls: the effective speed of the last check, under
        // the result, where the window has room to its right of the progress button.
        {.name = control::kLastEffectiveSpeed,
            .place = {2880, 7950, 3045, 465},
            .face = FontFace::Sans,
            .pointSize = kCountPoints,
            .textColour = kLavender,
            .alignment = kRight,
            .accessibleDescription
            = QStringLiteral("سرعتك الفعلية في آخر اختبار للفهم: سرعة القراءة مضروبة في نسبة الفهم"),
            .shows = Field::LastCheck},
        {.name = control::kCheckButton,
            .kind = ControlKind::Button,
            .place = {7125, 7185, 1215, 855},
            .text = QStringLiteral("اختبر فهمك"),
            .backColour = kLavender,
            .accessibleDescription = checkButtonHint(CheckAvailability::Ready),
            .shows = Field::CheckAvailability,
            .picture = QStringLiteral(":/lamha/check.svg"),
            .action = Action::OpenCheck},
        // Beside them, before the exit: the user's own texts, opened from files.
        {.name = control::kTextsButton,
            .kind = ControlKind::Button,
            .place = {8490, 7185, 975, 855},
            .text = QStringLiteral("نصوصك"),
            .backColour = kLavender,
            .accessibleName = QStringLiteral("نصوصك"),
            .accessibleDescription
            = QStringLiteral("يفتح نافذة نصوصك: افتح فيها كتابًا أو ملفًا تقرؤه في التدريب، أو عُد إلى نصوص البرنامج"),
            .picture = QStringLiteral(":/lamha/texts.svg"),
            .action = Action::ShowTexts},
        // The text from a file a run reads and its page, on the picture right of the method
        // button and above the texts button, where no control stands; shown for such a text.
        {.name = control::kChosenText,
            .place = {7560, 6600, 4200, 375},
            .face = FontFace::Sans,
            .pointSize = kCountPoints,
            .textColour = kLavender,
            .alignment = kRight,
            .accessibleName = QStringLiteral("النص الذي تقرؤه في التدريب"),
            .accessibleDescription = QStringLiteral("النص الذي تقرؤه في التدريب، والصفحة التي بلغتها منه")},
        {.name = control::kExitButton,
            .kind = ControlKind::Button,
            .place = {9720, 7560, 855, 735},
            .backColour = kExitBlue,
            .reading = Qt::LeftToRight,
            .accessibleName = QStringLiteral("خروج"),
            .accessibleDescription = QStringLiteral("إغلاق البرنامج"),
            .picture = QStringLiteral(":/lamha/exit.svg"),
            .action = Action::Exit},
        {.name = control::kScrollTimer,
            .kind = ControlKind::Timer,
            .shows = Field::ScrollInterval,
            .action = Action::ScrollTick},
        {.name = control::kClockTimer,
            .kind = ControlKind::Timer,
            .shows = Field::ClockInterval,
            .action = Action::ClockTick},
        {.name = control::kBlinkTimer,
            .kind = ControlKind::Timer,
            .shows = Field::BlinkInterval,
            .action = Action::BlinkTick},
    };
    // Appended at the end, so the generated options keep their place between the two fixed lists.
    // The rows are copied, since rest is const.
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

} // namespace

// Returned by value and composed at each call, unlike the table, so a caller owns what it gets.
auto formLook() -> FormLook
{
    // At 96 dots per inch a pixel is 15 twips, so 11880 by 8490 is 792 by 566 pixels, within the
    // 800 by 600 screen the hint recommends. Controls are placed against this size: the chosen
    // text, for one, ends at 7560 + 4200 = 11760. The picture paths starting with :/ name Qt
    // resources, and the compiler does not notice a misspelt one.
    return {
        .caption = QStringLiteral("تطبيق بسيط للقراءة السريعة") + spaces(30),
        .width = 11880,
        .height = 8490,
        .background = QStringLiteral(":/lamha/background.svg"),
        .icon = QStringLiteral(":/lamha/icon.svg"),
    };
}

// Two lines, parted by the newline. The row of control::kHint holds no text of its own; its box is
// 615 twips high, which is 30.75 points, for two lines of 9.75 point type, so a third line would
// not fit.
auto resolutionHint() -> QString
{
    return QStringLiteral("ننصح بدقة الشاشة") + u'\n' + QStringLiteral(" 800 × 600 ");
}

auto formLayout() -> const std::vector<ControlRow>&
{
    // Built at the first call, once even if several threads arrive together, and kept until the
    // program ends. References to the table and to its rows therefore stay valid between calls,
    // which layoutRow relies on.
    static const std::vector<ControlRow> kRows = buildLayout();
    return kRows;
}

// Searches from the front and returns the first row with that name, so a second row of the same
// name would never be found here. The name must not be null, because strcmp reads it.
auto layoutRow(const char* name) -> const ControlRow&
{
    // The loop variable has to be a reference: the function returns it, and a copy would be gone
    // by the time the caller used it.
    for (const ControlRow& row : formLayout()) {
        // Compares the characters, not the pointers, since equal names may lie at different
        // addresses. Case counts.
        if (std::strcmp(row.name, name) == 0) {
            return row;
        }
    }
    // Prints the message and ends the program. qFatal does not return, so no return statement is
    // needed after it.
    qFatal("the layout has no control named %s", name);
}

} // namespace lamha

#include "EncodingGuess.h"

#include "PlainLetters.h"
#include "TextDecoding.h"

#include <unicode/uchar.h>
#include <unicode/ucsdet.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

namespace lamha {
namespace {

constexpr std::size_t kGuessSample = std::size_t{1} << 20U;
constexpr std::size_t kDetectorSample = std::size_t{64} * 1024;

// How often each Arabic letter from hamza (U+0621) to yeh (U+064A) comes in Arabic prose, in
// thousandths, roughly; the ranks matter more than the figures.
constexpr std::array<int, 42> kLetterShare = {
    4, 2, 25, 2, 10, 4, // ء آ أ ؤ إ ئ
    125, 40, 28, 45, 4, 12, 20, 8, 30, 6, 50, 5, 25, 10, 10, 6, 8, 2, 40, 3, // ا ب ة ت ث ج ح خ د ذ ر ز س ش ص ض ط ظ ع غ
    0, 0, 0, 0, 0, 0, // U+063B–U+0640 (tatweel) carry no share
    30, 25, 25, 110, 65, 65, 50, 65, 10, 80, // ف ق ك ل م ن ه و ى ي
};
constexpr char16_t kHamza = u'\u0621';
constexpr char16_t kYeh = u'\u064A';
constexpr char16_t kAlef = u'\u0627';
constexpr char16_t kLam = u'\u0644';

// What a decoding of the sample looks like.
struct Reading {
    double score = -1;
    bool text = false;
};

auto isControl(char16_t character) -> bool
{
    if (character == u'\t' || character == u'\n' || character == u'\r' || character == u'\f') {
        return false;
    }
    return character < u' ' || (character >= u'\u007F' && character <= u'\u009F') || character == u'\uFFFD';
}

auto isArabicLetter(char16_t character) -> bool
{
    return character >= kHamza && character <= kYeh && character != u'\u0640';
}

// How much the text reads like Arabic: between about 0 (no Arabic, or controls throughout) and
// 3 (Arabic prose). Its parts: the share of Arabic letters among the characters that are not
// spaces; the cosine between the letters' mix and Arabic's; and the share of words that start
// with "ال", which is high in any Arabic prose and nowhere else. Control characters, and shaped
// letters out of their place, count against it.
// Where a presentation form stands in its word.
enum class Form : std::uint8_t { None, Isolated, Final, Initial, Medial };

constexpr char16_t kFirstForm = u'\uFE70';
constexpr char16_t kLastForm = u'\uFEFC';

// The form a presentation form's name gives it, as ICU names it.
auto namedForm(char16_t character) -> Form
{
    std::array<char, 128> name{};
    UErrorCode status = U_ZERO_ERROR;
    u_charName(character, U_UNICODE_CHAR_NAME, name.data(), static_cast<int32_t>(name.size()), &status);
    if (U_FAILURE(status) != 0) {
        return Form::None;
    }
    const std::string_view named(name.data());
    if (named.ends_with("ISOLATED FORM")) {
        return Form::Isolated;
    }
    if (named.ends_with("FINAL FORM")) {
        return Form::Final;
    }
    if (named.ends_with("INITIAL FORM")) {
        return Form::Initial;
    }
    return named.ends_with("MEDIAL FORM") ? Form::Medial : Form::None;
}

auto formOf(char16_t character) -> Form
{
    // Looked up once: a guess weighs a mebibyte of characters.
    static const std::array<Form, kLastForm - kFirstForm + 1> kForms = [] {
        std::array<Form, kLastForm - kFirstForm + 1> forms{};
        for (std::size_t index = 0; index < forms.size(); ++index) {
            forms.at(index) = namedForm(static_cast<char16_t>(kFirstForm + index));
        }
        return forms;
    }();
    return character < kFirstForm || character > kLastForm ? Form::None : kForms.at(character - kFirstForm);
}

// The share of final and medial forms that stand where their shape says: right after a form
// that joins on (initial or medial). IBM864 has no medial or final form of many letters and
// puts the initial or isolated one there, so those prove nothing; but a final or medial form
// after a space or a letter that does not join on is out of place. A text in IBM864 read
// right has none such; another code page's text read in it has its forms at random. 1 for a
// text without final or medial forms.
auto shapingConsistency(std::u16string_view text) -> double
{
    std::size_t forms = 0;
    std::size_t consistent = 0;
    Form before = Form::None;
    for (const char16_t character : text) {
        const Form form = formOf(character);
        if (form == Form::Final || form == Form::Medial) {
            ++forms;
            consistent += before == Form::Initial || before == Form::Medial ? 1U : 0U;
        }
        before = form;
    }
    return forms == 0 ? 1.0 : static_cast<double>(consistent) / static_cast<double>(forms);
}

auto arabicLikeness(std::u16string text, std::size_t substituted) -> Reading
{
    const double shaping = shapingConsistency(text);
    turnPresentationFormsIntoLetters(text);
    std::array<double, kLetterShare.size()> counts{};
    std::size_t letters = 0;
    std::size_t visible = 0;
    std::size_t controls = substituted;
    std::size_t words = 0;
    std::size_t articles = 0;
    bool wordStart = true;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char16_t character = text[index];
        if (character == u' ' || character == u'\r' || character == u'\n' || character == u'\t') {
            wordStart = true;
            continue;
        }
        ++visible;
        if (isControl(character)) {
            ++controls;
        }
        if (isArabicLetter(character)) {
            ++letters;
            counts.at(character - kHamza) += 1;
        }
        if (wordStart) {
            ++words;
            articles += character == kAlef && index + 1 < text.size() && text[index + 1] == kLam ? 1U : 0U;
        }
        wordStart = false;
    }
    if (visible == 0) {
        return {.score = 0, .text = true};
    }
    double product = 0;
    double ours = 0;
    double arabic = 0;
    for (std::size_t letter = 0; letter < counts.size(); ++letter) {
        product += counts.at(letter) * kLetterShare.at(letter);
        ours += counts.at(letter) * counts.at(letter);
        arabic += static_cast<double>(kLetterShare.at(letter)) * kLetterShare.at(letter);
    }
    const double cosine = ours > 0 ? product / std::sqrt(ours * arabic) : 0;
    const double controlShare = static_cast<double>(controls) / static_cast<double>(visible);
    constexpr double kControlWeight = 10;
    constexpr double kShapingWeight = 2;
    constexpr double kArticleWeight = 2;
    constexpr double kMostControlShare = 0.01;
    return {
        .score = static_cast<double>(letters) / static_cast<double>(visible) + cosine
            + kArticleWeight * static_cast<double>(articles) / static_cast<double>(words)
            - kControlWeight * controlShare - kShapingWeight * (1 - shaping),
        .text = controlShare <= kMostControlShare,
    };
}

// A UTF-16 unit where text lies: Latin, Arabic and its presentation forms, punctuation; not
// controls, CJK or surrogates (which the strict decoding has already paired).
auto isLikelyUtf16Unit(char16_t unit) -> bool
{
    return (unit >= u' ' && unit < u'\u0250') || unit == u'\t' || unit == u'\r' || unit == u'\n'
        || (unit >= u'\u0600' && unit <= u'\u06FF') || (unit >= u'\u2000' && unit <= u'\u206F')
        || (unit >= u'\uFB50' && unit <= u'\uFEFF');
}

auto utf16Likeness(std::string_view bytes, TextEncoding encoding) -> double
{
    if (bytes.size() % 2 != 0) {
        return 0;
    }
    const auto decoded = decodeBytes(bytes, encoding, Strictness::Strict);
    if (!decoded || decoded->text.empty()) {
        return 0;
    }
    std::size_t likely = 0;
    for (const char16_t unit : decoded->text) {
        likely += isLikelyUtf16Unit(unit) ? 1U : 0U;
    }
    return static_cast<double>(likely) / static_cast<double>(decoded->text.size());
}

struct DetectorCloser {
    void operator()(UCharsetDetector* detector) const { ucsdet_close(detector); }
};

// The Arabic code page ICU's detector names for the sample, with its confidence (0 to 100).
auto detectorsChoice(std::string_view bytes) -> std::optional<std::pair<TextEncoding, int>>
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCharsetDetector, DetectorCloser> detector(ucsdet_open(&status));
    if (U_FAILURE(status) != 0) {
        return std::nullopt;
    }
    const std::string_view sample = bytes.substr(0, kDetectorSample);
    ucsdet_setText(detector.get(), sample.data(), static_cast<int32_t>(sample.size()), &status);
    int32_t found = 0;
    const UCharsetMatch** matches = ucsdet_detectAll(detector.get(), &found, &status);
    if (U_FAILURE(status) != 0 || matches == nullptr) {
        return std::nullopt;
    }
    for (int32_t match = 0; match < found; ++match) {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic): ICU's array of matches
        const UCharsetMatch* candidate = matches[match];
        const char* name = ucsdet_getName(candidate, &status);
        const int32_t confidence = ucsdet_getConfidence(candidate, &status);
        if (U_FAILURE(status) != 0 || name == nullptr) {
            return std::nullopt;
        }
        const std::string_view named(name);
        if (named == "windows-1256") {
            return std::pair{TextEncoding::Windows1256, confidence};
        }
        if (named == "ISO-8859-6") {
            return std::pair{TextEncoding::Iso8859_6, confidence};
        }
    }
    return std::nullopt;
}

} // namespace

auto guessEncoding(std::string_view bytes) -> std::optional<TextEncoding>
{
    if (const auto mark = byteOrderMark(bytes)) {
        return mark->encoding;
    }
    const bool hasZero = bytes.find('\0') != std::string_view::npos;
    if (!hasZero && isUtf8(bytes)) {
        return TextEncoding::Utf8;
    }
    constexpr double kUtf16Certainty = 0.9;
    const double littleEndian = utf16Likeness(bytes, TextEncoding::Utf16LittleEndian);
    const double bigEndian = utf16Likeness(bytes, TextEncoding::Utf16BigEndian);
    if (std::max(littleEndian, bigEndian) >= kUtf16Certainty) {
        return littleEndian >= bigEndian ? TextEncoding::Utf16LittleEndian : TextEncoding::Utf16BigEndian;
    }
    if (hasZero) {
        return std::nullopt;
    }

    // Close calls, as a word or two gives, go to the code page met most often today, then to
    // ISO-8859-6. IBM864 keeps its letters in much the order ISO-8859-6 does, so that either
    // read as the other looks like Arabic: the detector, which knows ISO-8859-6's text by its
    // byte pairs, tells them apart.
    constexpr std::array kCodePages
        = {TextEncoding::Windows1256, TextEncoding::Iso8859_6, TextEncoding::Ibm864, TextEncoding::Ibm720};
    constexpr std::array kPreference = {0.05, 0.02, 0.0, 0.0};
    constexpr double kDetectorWeight = 0.004; // at its full confidence of 100
    const auto detected = detectorsChoice(bytes);
    const std::string_view sample = bytes.substr(0, kGuessSample);
    std::optional<TextEncoding> best;
    double bestScore = 0;
    for (std::size_t page = 0; page < kCodePages.size(); ++page) {
        auto decoded = decodeBytes(sample, kCodePages.at(page), Strictness::Substituting);
        if (!decoded) {
            continue;
        }
        const Reading reading = arabicLikeness(std::move(decoded->text), decoded->substituted);
        if (!reading.text) {
            continue;
        }
        double score = reading.score + kPreference.at(page);
        if (detected && detected->first == kCodePages.at(page)) {
            score += kDetectorWeight * detected->second;
        }
        if (!best || score > bestScore) {
            best = kCodePages.at(page);
            bestScore = score;
        }
    }
    return best;
}

} // namespace lamha

#pragma once

#include "Question.h"

#include <array>

namespace lamha::checkpart {

// The object name of every part of the comprehension check's window, each written once: the
// window names its parts with these, and the tests find them by them.
inline constexpr const char* kDialog = "CheckDialog";
inline constexpr const char* kPages = "CheckPages";
inline constexpr const char* kQuestionPage = "CheckQuestionPage";
inline constexpr const char* kProgress = "CheckProgress";
inline constexpr const char* kQuestion = "CheckQuestion";
inline constexpr std::array<const char*, kAnswersPerQuestion> kAnswers = {
    "CheckAnswer1",
    "CheckAnswer2",
    "CheckAnswer3",
    "CheckAnswer4",
};
inline constexpr const char* kKeys = "CheckKeys";
inline constexpr const char* kOutcomePage = "CheckOutcomePage";
inline constexpr const char* kScore = "CheckScore";
inline constexpr const char* kComprehension = "CheckComprehension";
inline constexpr const char* kSpeed = "CheckSpeed";
inline constexpr const char* kEffectiveSpeed = "CheckEffectiveSpeed";
inline constexpr const char* kNextStep = "CheckNextStep";
inline constexpr const char* kCorrectionsTitle = "CheckCorrectionsTitle";
inline constexpr const char* kCorrections = "CheckCorrections";
inline constexpr const char* kClose = "CheckClose";
inline constexpr const char* kAnnouncer = "CheckAnnouncer";

} // namespace lamha::checkpart

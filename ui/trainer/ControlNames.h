#pragma once

#include "SpeedTable.h"

#include <array>
#include <cstddef>

namespace lamha::control {

// The object name of every control of the window, each written once: the layout table names
// its rows with these, the window finds the controls it needs by them, and so do the tests.
// A misspelt name is a compile error, not a missing control at run time.
inline constexpr const char* kWindow = "Form1";
inline constexpr const char* kReadingBox = "Text1";
inline constexpr const char* kInstruction = "Label1";
inline constexpr const char* kPageCaption = "Label4";
inline constexpr const char* kPageNumber = "Label5";
inline constexpr const char* kPageWordsCaption = "Label6(0)";
inline constexpr const char* kPageWords = "Text2";
inline constexpr const char* kTotalWordsCaption = "Label6(1)";
inline constexpr const char* kTotalWords = "Text3";
inline constexpr const char* kSpeedFrame = "Frame1";
inline constexpr std::size_t kSpeedOptionCount = kSpeedCount;
inline constexpr std::array<const char*, kSpeedOptionCount> kSpeedOptions = {
    "Option1(0)",
    "Option1(1)",
    "Option1(2)",
    "Option1(3)",
    "Option1(4)",
    "Option1(5)",
    "Option1(6)",
    "Option1(7)",
    "Option1(8)",
};
inline constexpr const char* kStopButton = "Command1";
inline constexpr const char* kClockFrame = "Frame2";
inline constexpr const char* kClockHours = "Label2(2)";
inline constexpr const char* kClockMinutes = "Label2(1)";
inline constexpr const char* kClockSeconds = "Label2(0)";
inline constexpr const char* kHoursUnit = "Label7(2)";
inline constexpr const char* kMinutesUnit = "Label7(1)";
inline constexpr const char* kSecondsUnit = "Label7(0)";
inline constexpr const char* kResultCaption = "Label11";
inline constexpr const char* kResult = "Label8";
inline constexpr const char* kElapsedMinutes = "Label9";
inline constexpr const char* kHint = "Label12";
inline constexpr const char* kModeFrame = "Frame4";
inline constexpr const char* kSixPagesOption = "Option3(0)";
inline constexpr const char* kContinuousOption = "Option3(1)";
inline constexpr const char* kAboutButton = "Command4";
inline constexpr const char* kMethodButton = "Command3";
inline constexpr const char* kProgressButton = "Command5";
inline constexpr const char* kExitButton = "Command2";
inline constexpr const char* kCheckButton = "CheckButton";
inline constexpr const char* kTextsButton = "TextsButton";
inline constexpr const char* kChosenText = "ChosenText";
inline constexpr const char* kLastEffectiveSpeed = "LastEffectiveSpeed";
inline constexpr const char* kScrollTimer = "Timer1";
inline constexpr const char* kClockTimer = "Timer2";
inline constexpr const char* kBlinkTimer = "Timer3";
inline constexpr const char* kResultAnnouncer = "ResultAnnouncer";

} // namespace lamha::control

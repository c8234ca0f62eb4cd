#pragma once

#include "DisplayMode.h"

#include <cstddef>
#include <functional>

namespace lamha {

// What the window's controls do, one entry a control event. The window binds each to one
// operation of its trainer.
struct FormActions {
    std::function<void(std::size_t)> chooseSpeed;
    std::function<void(DisplayMode)> chooseDisplayMode;
    std::function<void()> stop;
    std::function<void()> exit;
    std::function<void()> showMethodHelp;
    std::function<void()> showAbout;
    std::function<void()> scrollTick;
    std::function<void()> clockTick;
    std::function<void()> blinkTick;
};

} // namespace lamha

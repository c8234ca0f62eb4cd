#pragma once

#include "Field.h"
#include "FontFace.h"
#include "Twips.h"

#include <QColor>
#include <QString>
#include <Qt>

#include <cstdint>
#include <optional>

namespace lamha {

enum class ControlKind : std::uint8_t {
    Label,
    ReadingBox, // multi-line, editable, with a vertical scroll bar
    CountBox, // one-line, read-only
    Frame, // a titled group that holds option buttons or labels
    OptionButton, // one of a group of exclusive options inside a frame
    Button, // a push button with a picture and, unless empty, a caption
    Timer,
};

enum class Border : std::uint8_t { None, Single };
enum class Sizing : std::uint8_t { Fixed, FitText };
enum class Visibility : std::uint8_t { Shown, NeverShown };

// What a control's event asks of the window: an option becoming selected, a click, a tick, an
// edit. The window runs the one trainer operation that belongs to it.
enum class Action : std::uint8_t {
    None,
    EditText,
    ChooseSpeed, // the row's option is the speed index
    ChooseDisplayMode, // the row's option is the DisplayMode
    Stop,
    Exit,
    ShowMethodHelp,
    ShowAbout,
    ShowProgress,
    OpenCheck,
    ShowTexts,
    ScrollTick,
    ClockTick,
    BlinkTick,
};

// One control of the window: what it is, where it stands (in twips, from the top-left corner
// of the window or of its frame; positions are never mirrored), what it says and how it looks.
// A control that shows a value of the trainer names the field; one that shows it as its text has
// no text of its own: the trainer gives it its first text too. One that acts names what it does.
struct ControlRow {
    const char* name = nullptr; // one of the names in ControlNames.h
    ControlKind kind = ControlKind::Label;
    const char* parent = nullptr; // the frame that holds it, if any
    TwipRect place{};
    QString text{};
    FontFace face = FontFace::Default;
    double pointSize = 0; // 0: the face's usual size
    std::optional<QColor> textColour{};
    std::optional<QColor> backColour{};
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Border border = Border::None;
    Sizing sizing = Sizing::Fixed;
    Qt::LayoutDirection reading = Qt::RightToLeft;
    QString toolTip{};
    QString accessibleName{}; // for assistive technology, where the text alone does not say it
    QString accessibleDescription{}; // what the control is for
    std::optional<Field> shows{};
    std::optional<Field> topFrom{}; // its top edge follows this position of the trainer
    std::optional<Field> visibleWhen{}; // shown only while this flag of the trainer is set
    Visibility visibility = Visibility::Shown;
    int option = -1; // an option button's speed index or display mode
    QString picture{}; // a resource path
    Action action = Action::None;
};

} // namespace lamha

#pragma once

#include "ControlRow.h"

#include <QObject>

#include <functional>
#include <vector>

class QLabel;
class QString;
class QWidget;

namespace lamha {

// The window's controls, built from the layout table: one object per row, made, placed,
// dressed and wired, children of the window. An event of a control (an option becoming
// selected, a click, a tick, an edit) calls the handler with the control's row and nothing
// more; what it does is the window's affair. It holds no state of the trainer.
class FormControls {
public:
    using EventHandler = std::function<void(const ControlRow&)>;

    // rows must outlive the controls: the layout table does.
    FormControls(QWidget& window, const std::vector<ControlRow>& rows, EventHandler onEvent);
    FormControls(QWidget& window, std::vector<ControlRow>&& rows, EventHandler onEvent) = delete;

    [[nodiscard]] auto rows() const -> const std::vector<ControlRow>& { return rows_; }
    // The control of rows()[row].
    [[nodiscard]] auto at(std::size_t row) const -> QObject* { return controls_.at(row); }

    // The control with this name (one of ControlNames.h), of the kind its row makes.
    template <typename Control> [[nodiscard]] auto named(const char* name) const -> Control&
    {
        auto* control = qobject_cast<Control*>(find(name));
        if (control == nullptr) {
            qFatal("the window has no control %s of that kind", name);
        }
        return *control;
    }

private:
    [[nodiscard]] auto find(const char* name) const -> QObject*;
    auto build(QWidget& window, const ControlRow& row) -> QObject*;

    const std::vector<ControlRow>& rows_;
    EventHandler onEvent_;
    std::vector<QObject*> controls_;
};

// Puts a new text in a label or count box, in the control's font from the table or, where the
// text would not stand whole in the control's place, in the same face smaller (fitToText for a
// label sized to its text). Every count, caption and result the window shows goes through here;
// the reading box's text does not.
void showText(QWidget& control, const ControlRow& row, const QString& text);

// Fits the text a control holds to its place, as showText does.
void fitShownText(QWidget& control, const ControlRow& row);

// Sizes a label that fits its text: the width of its text and one table height for each
// line. It keeps the edge its text is aligned to: a right-aligned one its right edge, a
// centred one its centre, any other its left edge. So a face a little wider than the one the
// layout was drawn with grows a right-to-left caption away from its neighbour, and a long
// result grows both ways from where its "0" stood. A right-aligned caption that would reach
// past the left edge of the window or frame that holds it, or into a control beside it that
// the table keeps clear of it, or stand taller than its lines' share of the table's height, is
// set smaller.
void fitToText(QLabel& label, const ControlRow& row);

} // namespace lamha

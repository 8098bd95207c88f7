#pragma once

#include <string_view>

#include "text.h"

namespace lz {

// What an event handler may read and write of a window's controls, addressed by
// control name ("编辑框2", "时钟2", ...). Realisations: the Qt widgets, an
// in-memory model for tests, later native Win32 controls. Nothing here names a
// toolkit type.
//
// Semantics every realisation keeps:
//  - setText on an edit box replaces its text and raises its content-changed
//    event exactly once, synchronously, even when the text is unchanged; on a
//    button it sets the caption.
//  - checked is 1 for a checked radio button or check box, else 0.
//  - currentSelection is the index from 0, or -1 when nothing is chosen.
//  - itemValueAt gives the integer stored beside the item, -1 outside the list.
//  - setPeriod on a timer: negative stores 0; the stored value does nothing;
//    another value stops the timer and, above 0, starts it so that its first
//    period ends that long after the write.
class Controls {
public:
    virtual ~Controls() = default;

    virtual Text text(std::string_view control) const = 0;
    virtual void setText(std::string_view control, const Text& text) = 0;

    virtual bool isEnabled(std::string_view control) const = 0;
    virtual void setEnabled(std::string_view control, bool enabled) = 0;

    virtual int checked(std::string_view control) const = 0;

    virtual int currentSelection(std::string_view control) const = 0;
    virtual int itemValueAt(std::string_view control, int index) const = 0;

    virtual int period(std::string_view control) const = 0;
    virtual void setPeriod(std::string_view control, int milliseconds) = 0;
    // Milliseconds from now to a running timer's next period end, in 1 ..
    // its period; -1 when it is stopped or the realisation cannot tell.
    virtual int millisecondsToElapse(std::string_view) const { return -1; }
};

}  // namespace lz

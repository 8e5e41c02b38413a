#pragma once
// What each Add action arms: the object name and text that the selection frame shows
// while the widget is drawn, the kind name the click creates, and the status text.

#include <array>

namespace kestrune {

struct AddActionRow {
    const char *action;     // form action
    const char *frameName;  // object name of select_frame
    const char *frameText;  // text of select_frame
    const char *addName;    // kind name the click creates
    const char *status;     // status text (translated in the context "MainWindow")
};

inline constexpr int addActionCount = 33;
const std::array<AddActionRow, addActionCount> &addActionRows();
// The row of an action, or null.
const AddActionRow *addActionRow(const char *action);

}  // namespace kestrune

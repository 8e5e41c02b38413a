#pragma once
// The fixed word lists from which option rows take their value: one table of 26 lists,
// read by the property editor's option menus and by the option codes (options.h), so a
// word offered in a menu and the word a code is read from are the same text.

#include <QStringList>

namespace pelmora {

enum class OptionList {
    Alignment,     // "Left" ... "B-Right" (nine)
    BitDataType,   // "char", "short", "uchar", "ushort", "bit0" ... "bit15"
    DataType,      // "char" ... "uchar_H8"
    IntType,       // "char" ... "uint"
    OnOff,
    Sign,
    LoopStop,
    OnceRepeat,
    Direction,
    MenuStyle,
    NumSource,
    Bit,           // "bit0" ... "bit15"
    Channel,       // "Channel0" ... "Channel11"
    Enable,
    CurveMode,
    TimeFormat,
    TimerCommand,
    DateFormat,
    KeyColor,
    NewModify,
    EchoMode,
    Bool,
    RollDirection,
    LeftRight,
    PlayMode,
    GifMode,
};

inline constexpr int optionListCount = 26;

// The items of a list, in menu order.
const QStringList &optionItems(OptionList list);

// The position of the text in the list (exact comparison), -1 when it is not an item.
int optionIndex(OptionList list, const QString &text);

}  // namespace pelmora

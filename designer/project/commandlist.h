#pragma once
// The project's Modbus command list (command.list) turned into the 16-byte command
// records of the flash image's command area.

#include <QByteArray>
#include <QString>
#include <array>

namespace kestrune {

class StorageLog;

struct ModbusCommand {
    quint8 item = 0;
    quint8 address = 0;
    quint8 function = 0;
    quint16 reg = 0;
    quint16 quantity = 0;
    quint16 writeAddr = 0;
    quint16 response = 0;
    quint8 repeat = 0;
    quint8 operation = 0;
    quint16 parameter = 0;
    quint16 reserve = 0;
    // The field right after the eleven: "1" marks a row that is not selected.
    QString selectFlag;
};

inline constexpr int modbusRecordSize = 16;

// Splits one line: nine fields ending at ",", the tenth and eleventh at "," or ";",
// then the select flag up to ";".
ModbusCommand parseCommandLine(const QString &line);

// The 16 bytes of a command's record.
QByteArray modbusCommandRecord(const ModbusCommand &command);

// Where readCommandList puts its results (owned by the build).
struct CommandListTarget {
    QByteArray *parameterArea = nullptr;
    int commandAreaStart = 0xC000;
    int commandAreaSize = 0x2000;
    std::array<quint32, 32> *flashDirectory = nullptr;
    QString *buildErrorText = nullptr;
};

// Reads projectDir + "command.list": every selected row with a known function code
// becomes a record in the command area; directory words 18 and 19 get the list's flash
// address and byte length. A missing or empty list leaves both words as they were.
void readCommandList(const QString &projectFolder, CommandListTarget target, StorageLog &log);

}  // namespace kestrune

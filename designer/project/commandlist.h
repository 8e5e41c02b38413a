#pragma once
// The project's Modbus command list (command.list) turned into the 16-byte command
// records of the flash image's command area, and the list file that the Modbus command
// table is saved to and loaded from.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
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
};

inline constexpr int modbusRecordSize = 16;

// Splits one line: nine fields ending at ",", the tenth and eleventh at "," or ";".
ModbusCommand parseCommandLine(const QString &line);

// The selection of a list line, one reading for the table and the build: a line without
// ";" has none (no table row; the build takes it); with one ";" it is selected; with more,
// the part after the first ";" selects it exactly when it is "0".
enum class ModbusSelection { None, Selected, NotSelected };
ModbusSelection modbusLineSelection(const QString &line);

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

// Reads projectDir + "command.list": every selected row (and every line without a
// selection) with a known function code
// becomes a record in the command area; directory words 18 and 19 get the list's flash
// address and byte length. A missing or empty list leaves both words as they were.
void readCommandList(const QString &projectFolder, CommandListTarget target, StorageLog &log);

// One row of the Modbus command table: the texts of its 13 columns in table order
// (Item, Select, Address, Function, Register, WriteAddr, Quantity, Operation, Parameter,
// Repeat, Response(ms), Reserve, Description; the Select text is not used) and the state
// of its Select box.
inline constexpr int modbusColumnCount = 13;
enum ModbusColumn {
    ModbusItem = 0,
    ModbusSelect,
    ModbusAddress,
    ModbusFunction,
    ModbusRegister,
    ModbusWriteAddr,
    ModbusQuantity,
    ModbusOperation,
    ModbusParameter,
    ModbusRepeat,
    ModbusResponse,
    ModbusReserve,
    ModbusDescription,
};
struct ModbusTableRow {
    std::array<QString, modbusColumnCount> cells;
    bool selected = false;
};

// The table column of each of the eleven fields of a list line, in file order.
extern const std::array<int, 11> modbusFieldColumns;

// The list line of a row ("0xA5,0x01,...,0x00;0;desc\n"): the eleven fields (an empty
// Item is "0xA5", an empty Reserve "0x00"), ";", "0" for a selected row or "1", ";",
// the description and LF. Empty when one of Address to Response(ms) is empty: such a row
// is not written.
QString modbusListLine(const ModbusTableRow &row);
// The whole file: the lines of the rows in order, UTF-8, no byte-order mark.
QByteArray modbusListBytes(const QVector<ModbusTableRow> &rows);

// The row of one list line. A line without ";" gives false (it takes no row). The Select
// box follows modbusLineSelection; with more than one ";" the part after the second is
// the description. Fields missing from a short line stay empty; extra fields are dropped.
bool parseModbusListLine(const QString &line, ModbusTableRow *row);

// A list file loads into the table only up to this many rows: far more than the 512
// commands the build takes, and few enough for the table to stay responsive.
inline constexpr int modbusListMaxRows = 10000;

enum class ModbusListRead { Read, Unreadable, TooManyRows };
// The rows of a list file read as UTF-8 (CR LF or LF line ends), lines without ";"
// skipped. *rows stays untouched when the file cannot be read or holds more than
// modbusListMaxRows rows.
ModbusListRead readModbusList(const QString &path, QVector<ModbusTableRow> *rows);

// True when a cell text would change the line's fields: "," or ";" in one of the eleven
// fields, ";" in the description. The Select column takes no text.
bool modbusCellBreaksLine(int column, const QString &text);

}  // namespace kestrune

/*
 * Reads, writes and compiles the Modbus command list. Each line holds eleven comma-separated hex
 * fields, then ';', a selection flag where '0' means selected, ';' and a description.
 * readCommandList packs each selected line with a known function code into a fixed-size record in
 * the parameter area and fills two flash directory entries. modbusListLine, modbusListBytes and
 * readModbusList convert between the editor's table rows and the same line format, and
 * modbusCellBreaksLine rejects cell text that would break it.
 */
#include "designer/project/commandlist.h"

#include "designer/common/paths.h"
#include "designer/common/valuetext.h"
#include "designer/project/storagelog.h"
#include "designer/project/storagetext_p.h"
#include "shared/fileio.h"

#include <QtEndian>
#include <cstring>

namespace kestrune {

namespace {

bool isKnownFunction(quint8 function)
{
    // Function codes 1 to 6, 15 and 16 are accepted; readCommandList reports and skips a line with
    // any other code.
    return (function >= 1 && function <= 6) || function == 15 || function == 16;
}

void putBigEndian16(QByteArray &record, int offset, quint16 value)
{
    record[offset] = char(value >> 8);
    record[offset + 1] = char(value & 0xFF);
}

}  // namespace

ModbusCommand parseCommandLine(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    int pos = 0;
    // Each field reads up to the next terminator or NUL and moves pos past it; once pos passes the
    // end, every later field is an empty string.
    auto field = [&bytes, &pos](const char *terminators) {
        if (pos > bytes.size())
            return QString();
        int end = pos;
        while (end < bytes.size() && bytes[end] != '\0' && !std::strchr(terminators, bytes[end]))
            ++end;
        const QString text = QString::fromUtf8(bytes.mid(pos, end - pos));
        pos = end + 1;
        return text;
    };
    int values[11] = {};
    for (int i = 0; i < 11; ++i)
        values[i] = parseHexField(field(i < 9 ? "," : ",;"));
    ModbusCommand command;
    // The casts cut each value to its field width; an address of 0x1FF becomes 0xFF.
    command.item = quint8(values[0]);
    command.address = quint8(values[1]);
    command.function = quint8(values[2]);
    command.reg = quint16(values[3]);
    command.quantity = quint16(values[4]);
    command.writeAddr = quint16(values[5]);
    command.response = quint16(values[6]);
    command.repeat = quint8(values[7]);
    command.operation = quint8(values[8]);
    command.parameter = quint16(values[9]);
    command.reserve = quint16(values[10]);
    return command;
}

ModbusSelection modbusLineSelection(const QString &line)
{
    // A line with no ';' is not a command line, and one with a single ';' counts as selected.
    // Otherwise only exactly "0" between the first two ';' selects it, so "…;1;desc" is not
    // selected.
    const int first = line.indexOf(QLatin1Char(';'));
    if (first < 0)
        return ModbusSelection::None;
    const int second = line.indexOf(QLatin1Char(';'), first + 1);
    if (second < 0)
        return ModbusSelection::Selected;
    return line.midRef(first + 1, second - first - 1) == QLatin1String("0") ? ModbusSelection::Selected
                                                                            : ModbusSelection::NotSelected;
}

QByteArray modbusCommandRecord(const ModbusCommand &c)
{
    QByteArray record(modbusRecordSize, '\0');
    // Byte 0 is always 0xA5 and the item field is not written. The 16-bit fields are big-endian,
    // so reg 0x0102 gives bytes 01 02 at offsets 3 and 4, and only the low byte of reserve is
    // kept.
    record[0] = char(0xA5);
    record[1] = char(c.address);
    record[2] = char(c.function);
    putBigEndian16(record, 3, c.reg);
    putBigEndian16(record, 5, c.quantity);
    putBigEndian16(record, 7, c.writeAddr);
    putBigEndian16(record, 9, c.response);
    record[11] = char(c.repeat);
    record[12] = char(c.operation);
    putBigEndian16(record, 13, c.parameter);
    record[15] = char(c.reserve & 0xFF);
    return record;
}

void readCommandList(const QString &projectFolder, CommandListTarget target, StorageLog &log)
{
    const QString path = projectFolder + QStringLiteral("command.list");
    QString refusal;
    // A path refused by projectFileToRead logs both the reason and an open failure.
    if (projectFileToRead(path, &refusal).isEmpty()) {
        log.append(QStringLiteral("Not read: ") + refusal);
        log.append(QStringLiteral("Open fail: ") + path);
        return;
    }
    QByteArray bytes;
    if (!pelmora::readWholeFile(path, &bytes, maxStorageFileBytes)) {
        log.append(QStringLiteral("Open fail: ") + path);
        return;
    }
    QStringList kept;
    for (const QString &line : splitTextLines(decodeUtf8OrGbk(bytes))) {
        // Lines with no ';' are kept too; only lines marked with a flag other than "0" are
        // dropped.
        if (modbusLineSelection(line) != ModbusSelection::NotSelected)
            kept.append(line);
    }
    if (kept.isEmpty()) {
        log.append(QStringLiteral("Command.list have nothing!"));
        return;
    }
    // Without both target buffers nothing is written and the directory entries stay as they were.
    if (!target.parameterArea || !target.flashDirectory)
        return;
    QByteArray &area = *target.parameterArea;
    // Records stay inside both the command area and the buffer that holds it.
    const qint64 start = target.commandAreaStart;
    // end is clamped to the buffer, so an area reaching past the buffer stops early; start 100,
    // size 64 and a 150-byte buffer give end 150.
    const qint64 end = qMin<qint64>(start + qMax(0, target.commandAreaSize), area.size());
    qint64 at = start;
    for (const QString &line : qAsConst(kept)) {
        // A negative start writes nothing; the loop stops at the first record that would not fit,
        // dropping the rest.
        if (start < 0 || at + modbusRecordSize > end)
            break;
        const ModbusCommand command = parseCommandLine(line);
        if (!isKnownFunction(command.function)) {
            if (target.buildErrorText)
                *target.buildErrorText += QStringLiteral("Wrong command index: ") + line + QLatin1Char('\n');
            continue;
        }
        const QByteArray record = modbusCommandRecord(command);
        std::copy(record.cbegin(), record.cend(), area.begin() + at);
        at += modbusRecordSize;
    }
    auto &directory = *target.flashDirectory;
    // Entry 19 gets the bytes written, 0 when none were; entry 18 gets entry 0 plus the area's
    // start offset.
    directory[19] = quint32(at < start ? 0 : at - start);
    directory[18] = directory[0] + quint32(target.commandAreaStart);
}

const std::array<int, 11> modbusFieldColumns = {
    ModbusItem,     ModbusAddress,  ModbusFunction, ModbusRegister,  ModbusQuantity, ModbusWriteAddr,
    ModbusResponse, ModbusRepeat,   ModbusOperation, ModbusParameter, ModbusReserve,
};

QString modbusListLine(const ModbusTableRow &row)
{
    // A row with any empty cell from ModbusAddress to ModbusResponse yields an empty line, which
    // adds nothing to modbusListBytes.
    for (int column = ModbusAddress; column <= ModbusResponse; ++column) {
        if (row.cells[column].isEmpty())
            return QString();
    }
    QStringList fields;
    for (int column : modbusFieldColumns) {
        QString text = row.cells[column];
        // An empty item or reserve cell gets a default, so the line always carries eleven filled
        // fields.
        if (text.isEmpty() && column == ModbusItem)
            text = QStringLiteral("0xA5");
        else if (text.isEmpty() && column == ModbusReserve)
            text = QStringLiteral("0x00");
        fields << text;
    }
    // Selected rows write '0' and others '1', which modbusLineSelection reads back the same way.
    return fields.join(QLatin1Char(',')) + QLatin1Char(';') + (row.selected ? QLatin1Char('0') : QLatin1Char('1'))
           + QLatin1Char(';') + row.cells[ModbusDescription] + QLatin1Char('\n');
}

QByteArray modbusListBytes(const QVector<ModbusTableRow> &rows)
{
    QString text;
    for (const ModbusTableRow &row : rows)
        text += modbusListLine(row);
    return text.toUtf8();
}

bool parseModbusListLine(const QString &line, ModbusTableRow *row)
{
    const ModbusSelection selection = modbusLineSelection(line);
    if (selection == ModbusSelection::None)
        return false;
    // Fields beyond eleven are ignored and missing ones stay empty; a ';' inside the description
    // would cut it short.
    const QStringList parts = line.split(QLatin1Char(';'));
    const QStringList fields = parts[0].split(QLatin1Char(','));
    ModbusTableRow result;
    for (int i = 0; i < int(modbusFieldColumns.size()) && i < fields.size(); ++i)
        result.cells[modbusFieldColumns[i]] = fields[i];
    result.selected = selection == ModbusSelection::Selected;
    if (parts.size() > 2)
        result.cells[ModbusDescription] = parts[2];
    *row = result;
    return true;
}

ModbusListRead readModbusList(const QString &path, QVector<ModbusTableRow> *rows)
{
    QByteArray bytes;
    if (!pelmora::readWholeFile(path, &bytes, maxStorageFileBytes))
        return ModbusListRead::Unreadable;
    // The rows are counted on the bytes first (";" is one byte in UTF-8), so a huge file
    // never becomes millions of strings.
    int rowLines = 0;
    for (int start = 0; start < bytes.size();) {
        int end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        // A line counts only if it contains ';', the same test modbusLineSelection uses, so blank
        // and comment-less lines never count against modbusListMaxRows.
        if (std::memchr(bytes.constData() + start, ';', size_t(end - start)) && ++rowLines > modbusListMaxRows)
            return ModbusListRead::TooManyRows;
        start = end + 1;
    }
    QVector<ModbusTableRow> result;
    // The text is decoded as UTF-8 only, while readCommandList uses decodeUtf8OrGbk.
    for (const QString &line : splitTextLines(QString::fromUtf8(bytes))) {
        ModbusTableRow row;
        if (parseModbusListLine(line, &row))
            result.append(row);
    }
    *rows = result;
    return ModbusListRead::Read;
}

bool modbusCellBreaksLine(int column, const QString &text)
{
    // A ';' in the description would split it into another part, and in any other column ',' or
    // ';' would shift the fields; the select column never breaks a line.
    if (column == ModbusDescription)
        return text.contains(QLatin1Char(';'));
    if (column == ModbusSelect)
        return false;
    return text.contains(QLatin1Char(',')) || text.contains(QLatin1Char(';'));
}

}  // namespace kestrune

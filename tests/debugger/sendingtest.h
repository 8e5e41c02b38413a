#pragma once
// What the sending tests share: planned commands as text, the frames a module received,
// and a clock the auto send runner steps on.

#include "debugger/devicewatcher.h"
#include "debugger/dialog.h"
#include "debugger/sendplan.h"
#include "debugger/unitlineedit.h"
#include "debuggertest.h"
#include "fakehiddevice.h"
#include "serialrig.h"
#include "tests/support/scripteddialogs.h"
#include "ui_dialog.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace sendingtest {

using namespace talquist;
using namespace talquist::test;

// "10 1000 0001" style rows; "++ 500" is a delay row.
inline QList<SelectedRow> rowsOf(const QStringList &rowTexts)
{
    QList<SelectedRow> rows;
    for (int i = 0; i < rowTexts.size(); ++i) {
        const QStringList parts = rowTexts.at(i).split(QLatin1Char(' '));
        SelectedRow row;
        row.row = i;
        row.cmd = parts.value(0);
        row.delay = row.cmd == QLatin1String("++");
        if (row.delay) {
            row.data = parts.value(1);
        } else {
            row.addr = parts.value(1);
            row.data = parts.mid(2).join(QString());
        }
        row.text = row.cmd + row.addr + row.data;
        rows.append(row);
    }
    return rows;
}

inline QStringList texts(const QList<PlannedCommand> &planned)
{
    QStringList list;
    for (const PlannedCommand &p : planned)
        list << p.text;
    return list;
}

inline void setDelayRow(Dialog *dialog, int row, const QString &ms)
{
    dialog->insertDelayRow(row);
    QTableWidget *table = dialog->form()->tableWidget_Register;
    table->setCurrentCell(row, 4);
    table->item(row, 4)->setText(ms);
    table->cellWidget(row, 1)->findChild<QCheckBox *>()->setChecked(true);
}

// Passes of auto send a scripted module is ready for: a test waits for one or two, and
// a loaded machine may let a few more begin before the test stops auto send.
constexpr int kPassesExpected = 10;

// The clock times of the sends that a spy on AutoSendRunner::sending saw.
inline QList<qint64> sendTimes(const QSignalSpy &spy)
{
    QList<qint64> times;
    for (const QList<QVariant> &arguments : spy)
        times << arguments.at(0).toLongLong();
    return times;
}

// A clock whose time moves only by the waits asked of it; each wait first lets the
// window handle its events, then runs the test's step for the time reached.
class StepClock : public AutoSendClock
{
public:
    qint64 now() override { return m_now; }
    void wait(int ms) override
    {
        QCoreApplication::processEvents();
        if (ms > 0)
            m_now += ms;
        if (atTime)
            atTime(m_now);
    }
    std::function<void(qint64)> atTime;

private:
    qint64 m_now = 0;
};

// The frame of a command with the 5A A5 header, the length byte and the CRC.
inline QByteArray frameOf(const QByteArray &command)
{
    QByteArray frame = hex("5A A5");
    frame.append(char(command.size() + 2)).append(command);
    const quint16 crc = crc16Modbus(command);
    return frame.append(char(crc & 0xFF)).append(char(crc >> 8));
}


}  // namespace sendingtest

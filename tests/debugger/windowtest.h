#pragma once
// What the debugger window tests share: a window over a folder with a fake HID device, the
// cell editor open now, the colours, menus and rows of the tables.

#include "debugger/dialog.h"
#include "debuggertest.h"
#include "fakehiddevice.h"
#include "serialrig.h"
#include "tests/support/fstree.h"
#include "tests/support/scripteddialogs.h"
#include "ui_dialog.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

namespace windowtest {

using namespace talquist;
using namespace talquist::test;
using pelmora::dialogs::Kind;

// The cell editor that is open now (a closed one lingers hidden until it is deleted).
inline QLineEdit *openEditor(QTableWidget *table)
{
    for (QLineEdit *edit : table->viewport()->findChildren<QLineEdit *>()) {
        if (edit->isVisible())
            return edit;
    }
    return nullptr;
}

// How the connection buttons are drawn: filled blue while linked, white when idle.
// Read from the rendered pixels inside the border.
inline const QColor kLinkedFill(0x00, 0x90, 0xFF);
inline const QColor kIdleFill(0xFF, 0xFF, 0xFF);

inline QColor buttonFill(QPushButton *button)
{
    const QImage image = button->grab().toImage();
    return image.pixelColor(4, image.height() / 2);
}

inline QStringList messageRow(QTableWidget *table, int row)
{
    QStringList cells;
    for (int c = 0; c <= 6; ++c)
        cells << cell(table, row, c);
    return cells;
}

// Types a command row the way the table sees a user's edits: the cell is current, then changed.
inline void typeRow(QTableWidget *table, int row, const QString &cmd, const QString &addr, const QString &data)
{
    const QStringList texts{cmd, addr, data};
    for (int i = 0; i < 3; ++i) {
        table->setCurrentCell(row, 2 + i);
        table->item(row, 2 + i)->setText(texts.at(i));
    }
}

inline QAction *actionNamed(QMenu *menu, const QString &name)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == name)
            return action;
    }
    return nullptr;
}

// The window over the folder, shown, with a fake HID device.
inline std::unique_ptr<Dialog> makeDialog(const QString &folder, std::shared_ptr<FakeHidState> hid = {})
{
    if (!hid)
        hid = std::make_shared<FakeHidState>();
    auto dialog = std::make_unique<Dialog>(nullptr, folder, std::make_unique<FakeHidDevice>(hid));
    dialog->show();
    return dialog;
}

// Right-clicks a cell of the command table and chooses the named action.
inline QStringList chooseFromMenu(Dialog *dialog, int row, int column, const QString &name)
{
    QTableWidget *table = dialog->form()->tableWidget_Register;
    QStringList offered;
    dialog->setMenuRunner([&](QMenu *menu) -> QAction * {
        for (QAction *a : menu->actions())
            offered << a->text();
        return actionNamed(menu, name);
    });
    const QRect rect = table->visualRect(table->model()->index(row, column));
    emit table->customContextMenuRequested(rect.center());
    return offered;
}


inline QString crcCellTextFor(const QString &digits)
{
    const quint16 crc = crc16ModbusOfHexText(digits);
    return zeroPaddedHex(crc & 0xFF, 2) + QLatin1Char(' ') + zeroPaddedHex(crc >> 8, 2);
}

}  // namespace windowtest

/*
 * Builds the rig in order: socat pair, then the module on the far end, then a window with a fake
 * HID device that finds the near end through TALQUIST_EXTRA_PORTS.
 */
#include "serialrig.h"

#include "fakehiddevice.h"
#include "ui_dialog.h"

#include <QPushButton>
#include <QSerialPort>
#include <QtTest>

bool SerialRig::open()
{
    if (!pty.start(dir.path()))
        return false;
    qputenv("TALQUIST_EXTRA_PORTS", pty.nearEnd().toLocal8Bit());
    if (!module.open(pty.farEnd()))
        return false;
    dialog = std::make_unique<talquist::Dialog>(nullptr, dir.path(),
                                                std::make_unique<FakeHidDevice>(std::make_shared<FakeHidState>()));
    dialog->show();
    // A list refresh fills the port box, so the near end can be found and chosen before Open is
    // clicked.
    dialog->Timer1_Out_Event();
    QComboBox *ports = dialog->form()->comboBox_Comm;
    ports->setCurrentIndex(ports->findText(pty.nearEnd()));
    QTest::mouseClick(dialog->form()->pushButton_OpenCom, Qt::LeftButton);
    return dialog->serial()->isOpen();
}

#pragma once
// What the debugger window shows on its form: the look, the input limits, the button
// texts of the open/closed and running/stopped states, which controls are locked while
// a device is open or auto send runs, and the device choices read from and filled into
// the combo boxes.

#include "debugger/transport.h"

#include <QStringList>

class QComboBox;
class QDialog;

namespace Ui {
class Dialog;
}

namespace talquist {

// Colours and style sheets of the window and its panels.
void applyWindowLook(QDialog *window, Ui::Dialog *ui);
// Interval validators, the baud rate and parity lists, the register table's context
// menu, and no default button (Enter in a line edit must not click one).
void setUpFormInputs(QDialog *window, Ui::Dialog *ui);

void showSerialOpen(Ui::Dialog *ui, bool open);
void showHidOpen(Ui::Dialog *ui, bool open);
void showAutoSendRunning(Ui::Dialog *ui, bool running);

// The port, baud rate and parity choices, locked while the port is open.
void setSerialChoiceEnabled(Ui::Dialog *ui, bool enabled);
// The HID device and report ID choices, locked while the device is open.
void setHidChoiceEnabled(Ui::Dialog *ui, bool enabled);
// The controls an auto send run of the mode (0 serial, 1 HID) locks.
void setAutoSendControlsEnabled(Ui::Dialog *ui, int mode, bool enabled);
// The baud rate entry: index 0 ("custom") makes the combo box editable for a typed rate.
void setBaudRateEditable(Ui::Dialog *ui, int index);

// The serial settings chosen on the form (the typed rate when "custom" is chosen).
SerialSettings serialSettingsFromForm(Ui::Dialog *ui);
// The header text and CRC box of the mode's page.
QString headerTextOfMode(Ui::Dialog *ui, int mode);
bool crcCheckedInMode(Ui::Dialog *ui, int mode);

// Refills the port list, keeping wantedPort chosen when it is listed (the first otherwise).
void fillPortCombo(QComboBox *combo, const QStringList &names, const QString &wantedPort);
// Refills the HID device list, each path also its tool tip.
void fillHidCombo(QComboBox *combo, const QStringList &paths);

}  // namespace talquist

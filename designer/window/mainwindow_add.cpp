// The main window's add-widget actions: each arms the add mode of its kind.
#include "designer/window/mainwindow.h"

namespace kestrune {

// Each handler below passes armAddAction the same name that its slot carries between "on_" and
// "_triggered". armAddAction looks that name up with addActionRow and arms the add mode only when
// a row comes back. A name with no row does nothing at all: no state is reset, nothing is shown in
// the status bar and the cursor stays as it is.
void MainWindow::on_AddButton_triggered()
{
    armAddAction("AddButton");
}

void MainWindow::on_AddNumber_triggered()
{
    armAddAction("AddNumber");
}

void MainWindow::on_AddClcok_triggered()
{
    armAddAction("AddClcok");
}

void MainWindow::on_AddGif_triggered()
{
    armAddAction("AddGif");
}

void MainWindow::on_AddSlider_triggered()
{
    armAddAction("AddSlider");
}

void MainWindow::on_AddpngNumber_triggered()
{
    armAddAction("AddpngNumber");
}

void MainWindow::on_AddRTC_triggered()
{
    armAddAction("AddRTC");
}

void MainWindow::on_AddQRCode_triggered()
{
    armAddAction("AddQRCode");
}

void MainWindow::on_AddProgress_triggered()
{
    armAddAction("AddProgress");
}

void MainWindow::on_AddWav_triggered()
{
    armAddAction("AddWav");
}

void MainWindow::on_AddVarAdj_triggered()
{
    armAddAction("AddVarAdj");
}

void MainWindow::on_AddKeypad_triggered()
{
    armAddAction("AddKeypad");
}

void MainWindow::on_AddKBkey_triggered()
{
    armAddAction("AddKBkey");
}

void MainWindow::on_AddIcon_triggered()
{
    armAddAction("AddIcon");
}

void MainWindow::on_AddbitIcon_triggered()
{
    armAddAction("AddbitIcon");
}

void MainWindow::on_AddRingTouch_triggered()
{
    armAddAction("AddRingTouch");
}

void MainWindow::on_AddRingProgress_triggered()
{
    armAddAction("AddRingProgress");
}

void MainWindow::on_AddLabel_triggered()
{
    armAddAction("AddLabel");
}

void MainWindow::on_AddTextRoll_triggered()
{
    armAddAction("AddTextRoll");
}

void MainWindow::on_AddSlideMemu_triggered()
{
    armAddAction("AddSlideMemu");
}

void MainWindow::on_AddEN_KeyBooard_triggered()
{
    armAddAction("AddEN_KeyBooard");
}

void MainWindow::on_AddCN_KeyBoard_triggered()
{
    armAddAction("AddCN_KeyBoard");
}

void MainWindow::on_AddBatchVar_triggered()
{
    armAddAction("AddBatchVar");
}

void MainWindow::on_AddCurve_triggered()
{
    armAddAction("AddCurve");
}

void MainWindow::on_AddPopupBox_triggered()
{
    armAddAction("AddPopupBox");
}

void MainWindow::on_AddEncoder_triggered()
{
    armAddAction("AddEncoder");
}

void MainWindow::on_AddUITimer_triggered()
{
    armAddAction("AddUITimer");
}

// The camera, video, auto-variable, needle and cross-page menu handlers pass names that keep the
// "action" prefix. Each is passed exactly as its slot spells it.
void MainWindow::on_actionAddCamera_triggered()
{
    armAddAction("actionAddCamera");
}

void MainWindow::on_actionAddVideo_triggered()
{
    armAddAction("actionAddVideo");
}

void MainWindow::on_actionAuto_Variable_triggered()
{
    armAddAction("actionAuto_Variable");
}

void MainWindow::on_actionNeedle_triggered()
{
    armAddAction("actionNeedle");
}

// This is a separate name from AddLabel, so it arms whatever row is listed under "AddLabel_2" and
// not the plain label's row.
void MainWindow::on_AddLabel_2_triggered()
{
    armAddAction("AddLabel_2");
}

void MainWindow::on_actionCrossPageMenu_triggered()
{
    // ICType_Change shows this action only when the chip index is 10, so with any other chip this
    // handler cannot be reached from the menu.
    armAddAction("actionCrossPageMenu");
}

}  // namespace kestrune

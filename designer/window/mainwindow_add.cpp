// The main window's add-widget actions: each arms the add mode of its kind.
#include "designer/window/mainwindow.h"

namespace kestrune {

void MainWindow::on_AddButton_triggered()
{
    armAddWidget("AddButton");
}

void MainWindow::on_AddNumber_triggered()
{
    armAddWidget("AddNumber");
}

void MainWindow::on_AddClcok_triggered()
{
    armAddWidget("AddClcok");
}

void MainWindow::on_AddGif_triggered()
{
    armAddWidget("AddGif");
}

void MainWindow::on_AddSlider_triggered()
{
    armAddWidget("AddSlider");
}

void MainWindow::on_AddpngNumber_triggered()
{
    armAddWidget("AddpngNumber");
}

void MainWindow::on_AddRTC_triggered()
{
    armAddWidget("AddRTC");
}

void MainWindow::on_AddQRCode_triggered()
{
    armAddWidget("AddQRCode");
}

void MainWindow::on_AddProgress_triggered()
{
    armAddWidget("AddProgress");
}

void MainWindow::on_AddWav_triggered()
{
    armAddWidget("AddWav");
}

void MainWindow::on_AddVarAdj_triggered()
{
    armAddWidget("AddVarAdj");
}

void MainWindow::on_AddKeypad_triggered()
{
    armAddWidget("AddKeypad");
}

void MainWindow::on_AddKBkey_triggered()
{
    armAddWidget("AddKBkey");
}

void MainWindow::on_AddIcon_triggered()
{
    armAddWidget("AddIcon");
}

void MainWindow::on_AddbitIcon_triggered()
{
    armAddWidget("AddbitIcon");
}

void MainWindow::on_AddRingTouch_triggered()
{
    armAddWidget("AddRingTouch");
}

void MainWindow::on_AddRingProgress_triggered()
{
    armAddWidget("AddRingProgress");
}

void MainWindow::on_AddLabel_triggered()
{
    armAddWidget("AddLabel");
}

void MainWindow::on_AddTextRoll_triggered()
{
    armAddWidget("AddTextRoll");
}

void MainWindow::on_AddSlideMemu_triggered()
{
    armAddWidget("AddSlideMemu");
}

void MainWindow::on_AddEN_KeyBooard_triggered()
{
    armAddWidget("AddEN_KeyBooard");
}

void MainWindow::on_AddCN_KeyBoard_triggered()
{
    armAddWidget("AddCN_KeyBoard");
}

void MainWindow::on_AddBatchVar_triggered()
{
    armAddWidget("AddBatchVar");
}

void MainWindow::on_AddCurve_triggered()
{
    armAddWidget("AddCurve");
}

void MainWindow::on_AddPopupBox_triggered()
{
    armAddWidget("AddPopupBox");
}

void MainWindow::on_AddEncoder_triggered()
{
    armAddWidget("AddEncoder");
}

void MainWindow::on_AddUITimer_triggered()
{
    armAddWidget("AddUITimer");
}

void MainWindow::on_actionAddCamera_triggered()
{
    armAddWidget("actionAddCamera");
}

void MainWindow::on_actionAddVideo_triggered()
{
    armAddWidget("actionAddVideo");
}

void MainWindow::on_actionAuto_Variable_triggered()
{
    armAddWidget("actionAuto_Variable");
}

void MainWindow::on_actionNeedle_triggered()
{
    armAddWidget("actionNeedle");
}

void MainWindow::on_AddLabel_2_triggered()
{
    armAddWidget("AddLabel_2");
}

void MainWindow::on_actionCrossPageMenu_triggered()
{
    armAddWidget("actionCrossPageMenu");
}

}  // namespace kestrune

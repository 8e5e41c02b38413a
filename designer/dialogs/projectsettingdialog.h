#pragma once
// The project settings dialog: the form that edits a project's settings record, the
// options it offers per controller chip, its captions in both languages, and the
// resolution question when it closes.

#include "designer/project/chiptype.h"

#include <QDialog>

namespace Ui {
class DialogProjectSetting;
}

namespace kestrune {

struct ProjectSettings;

class DialogProjectSetting : public QDialog
{
    Q_OBJECT
public:
    explicit DialogProjectSetting(QWidget *parent = nullptr);
    ~DialogProjectSetting() override;

    // Shows the record in the form (the start page list gets one entry per page).
    void showSettings(const ProjectSettings &settings);
    // Takes the form's values into the record (the page count and the timestamp box stay).
    void storeSettings(ProjectSettings &settings) const;
    // Applies a chip chosen by the settings reader to the record, as choosing it here would.
    void applyChipType(ProjectSettings &settings, int index);

    void rememberResolution();
    void setEnglishTexts();
    void setChineseTexts();

    // The window's new-project flags (null: no new project is ever pending).
    int *newProjectDialogOpen = nullptr;
    int *newProjectPending = nullptr;

    int oldXSize = 0;
    int oldYSize = 0;
    int newXSize = 0;
    int newYSize = 0;

    Ui::DialogProjectSetting *ui;

signals:
    void Resolution_refres();
    void new_prj_setting_close();
    void ICType_change(int index);

public slots:
    // Escape closes like the close button: the close steps run (a pending new project is made).
    void reject() override;

private slots:
    void on_comboBox_ICType_currentIndexChanged(int index);
    void on_comboBox_FalshType_currentIndexChanged(int index);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // When XSIZE or YSIZE holds no panel side (panelSideOf: 1 to the settings block's
    // largest side), says so and puts both fields back to the remembered size (the
    // form's default where that is none either).
    void refuseOutsidePanelSize();
    void fillLists();
    void setValidators();
    void showControls();
    void showStartPages(int count);

    ChipMemory m_chip;
};

}  // namespace kestrune

#pragma once
// The read-only window "Information": every setting stored in the loaded image, in
// the groups of the designer's project settings. Filling it also publishes the
// image's command frame header and CRC setting for the variable table.

#include "emulator/window/commandframetext.h"

#include <QDialog>

namespace vimbrel {

namespace Ui {
class Dialogsettinginformation;
}

class Dialogsettinginformation : public QDialog
{
    Q_OBJECT
public:
    // frame receives the frame settings of each image shown.
    explicit Dialogsettinginformation(FrameSettings *frame, QWidget *parent = nullptr);
    ~Dialogsettinginformation() override;

    // The image and its check result, read by the next DialogInfo_Show_Setting.
    void setImage(const QByteArray *image, bool checkFailed);
    void DialogInfo_Clear_Setting();
    Ui::Dialogsettinginformation *form() const { return ui; }

public slots:
    void DialogInfo_Show_Setting();

private:
    Ui::Dialogsettinginformation *ui;
    FrameSettings *frame;
    const QByteArray *image = nullptr;
    bool checkFailed = false;
};

}  // namespace vimbrel

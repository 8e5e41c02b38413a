/*
 * Builds the panel style sheet by appending combo box, line edit, check box and label rules to the
 * shared button style sheet, so one string styles every widget kind on the panels.
 */
#include "debugger/look.h"

#include "shared/widgets/buttonstyle.h"

namespace talquist {

QString panelStyleSheet()
{
    // The url(:/Image/...) paths name Qt resource files, so those images must be built into the
    // application's resources.
    return pelmora::buttonStyleSheet() + QStringLiteral(
    "QComboBox{background: #ffffff;border: 1px solid rgba(51,51,51,0.30);border-radius: 4px;}"
    "QComboBox::drop-down{border:none;}"
    "QComboBox::down-arrow{width: 21px;height: 11px;right:7px;image: url(:/Image/ComboBox-downArrow.png)}"
    "QComboBox QAbstractItemView {background-color: #ffffff;}"
    "QLineEdit{background: #ffffff;border: 1px solid rgba(51,51,51,0.30);border-radius: 4px;}"
    "QCheckBox::indicator {width :  26px ;height :  26px ;}"
    "QCheckBox::indicator:unchecked {image:url(:/Image/Checkbox_uncheck.png);}"
    "QCheckBox::indicator:unchecked:hover {image:url(:/Image/Checkbox_uncheck_hover.png);}"
    "QCheckBox::indicator:checked{image:url(:/Image/Checkbox_check.png);}"
    "QCheckBox::indicator:checked:hover{image:url(:/Image/Checkbox_check_hover.png);}"
    "QLabel{color: #313c61;}");
}

}  // namespace talquist

/*
 * Maps each Add action's object name to a fixed row of texts: the name and text the selection
 * frame takes while the widget is drawn, the kind name a click creates, and the status message.
 * The rows live in one function-local static array built on the first call. addActionRow() scans
 * that array by exact action name and hands back a pointer that stays valid for the whole run.
 */
#include "designer/window/addactions.h"

#include <QtGlobal>

#include <cstring>

namespace kestrune {

const std::array<AddActionRow, addActionCount> &addActionRows()
{
    // The 33 rows fill the array exactly, so no entry is left with null strings for strcmp to
    // read. Each action name occurs once. frameText and addName differ in most rows (for example
    // "rtouch" and "RingTouch", or "batVar" and "BatchVar"), so each field has to be read for its
    // own purpose. QT_TRANSLATE_NOOP only marks the status texts for the translation tools: the
    // array keeps the untranslated text, leading two spaces included, and it must be translated
    // under the context "MainWindow" when shown.
    static const std::array<AddActionRow, addActionCount> rows = {
        AddActionRow{"AddButton", "button", "button", "Button", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new button")},
        AddActionRow{"AddNumber", "Number", "number", "Number", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new number")},
        AddActionRow{"AddClcok", "Clock", "Clock", "Clock", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new clock")},
        AddActionRow{"AddGif", "Gif", "gif", "Gif", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new Gif")},
        AddActionRow{"AddSlider", "Slider", "slider", "Slider", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new Slider")},
        AddActionRow{"AddpngNumber", "PngNumber", "pngNumber", "PngNumber", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new pngNumber")},
        AddActionRow{"AddRTC", "RTC", "RTC", "RTC", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new RTC")},
        AddActionRow{"AddQRCode", "QRCode", "qrcode", "QRCode", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new QRCode")},
        AddActionRow{"AddProgress", "Progress", "progress", "Progress", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new Progress")},
        AddActionRow{"AddWav", "Wav", "wav", "Wav", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new Wav")},
        AddActionRow{"AddVarAdj", "VarAdjust", "varAdj", "VarAdjust", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new VarAdjust")},
        AddActionRow{"AddKeypad", "Keypad", "keypad", "Keypad", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new Keypad")},
        AddActionRow{"AddKBkey", "KBkey", "kbkey", "KBkey", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new KBkey")},
        AddActionRow{"AddIcon", "Icon", "icon", "Icon", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new Icon")},
        AddActionRow{"AddbitIcon", "BitIcon", "bitIcon", "BitIcon", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new bitIcon")},
        AddActionRow{"AddRingTouch", "RingTouch", "rtouch", "RingTouch", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new RingTouch")},
        AddActionRow{"AddRingProgress", "RingProgress", "rProgress", "RingProgress", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new RingProgress")},
        AddActionRow{"AddLabel", "Label", "label", "Label", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new Label")},
        AddActionRow{"AddTextRoll", "TextRoll", "textroll", "TextRoll", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new TextRoll")},
        AddActionRow{"AddSlideMemu", "SlideMenu", "slmenu", "SlideMenu", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new SlideMenu")},
        AddActionRow{"AddEN_KeyBooard", "EN_KeyBoard", "enkeyB", "EN_KeyBoard", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new EN_KeyBoard")},
        AddActionRow{"AddCN_KeyBoard", "CN_KeyBoard", "cnkeyB", "CN_KeyBoard", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new CN_KeyBoard")},
        AddActionRow{"AddBatchVar", "BatchVar", "batVar", "BatchVar", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new BatchVar")},
        AddActionRow{"AddCurve", "Curve", "curve", "Curve", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new Curve")},
        AddActionRow{"AddPopupBox", "PopupBox", "popbox", "PopupBox", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new PopupBox")},
        AddActionRow{"AddEncoder", "Encoder", "encoder", "Encoder", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new Encoder")},
        AddActionRow{"AddUITimer", "UI_Timer", "uitimer", "UITimer", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new UI_Timer")},
        AddActionRow{"actionAddCamera", "UI_Camera", "camera", "Camera", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new UI_Camera")},
        AddActionRow{"actionAddVideo", "UI_Video", "video", "Video", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new UI_Video")},
        AddActionRow{"actionAuto_Variable", "autoVar", "autoVar", "AutoVar", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new autoVar")},
        AddActionRow{"actionNeedle", "needle", "needle", "Needle", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new needle")},
        AddActionRow{"AddLabel_2", "Statictext", "Statictext", "Statictext", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new Static text")},
        AddActionRow{"actionCrossPageMenu", "SlideMenuPro", "slidemenuPro", "SlideMenuPro", QT_TRANSLATE_NOOP("MainWindow", "  Ready to make a new slmenuPro")},
    };
    // Returned by reference: the rows are built once and shared by every caller.
    return rows;
}

// strcmp is exact and case-sensitive, so "addbutton" finds nothing, and action must point to a
// NUL-terminated string. With unique names, the first matching row is the only one.
const AddActionRow *addActionRow(const char *action)
{
    for (const AddActionRow &row : addActionRows()) {
        if (std::strcmp(row.action, action) == 0)
            return &row;
    }
    // Null when no row names the action.
    return nullptr;
}

}  // namespace kestrune

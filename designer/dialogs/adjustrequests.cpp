// What the adjustment dialog shows for the request of each kind and mode, and what its OK
// writes back into that kind's work record. Slider, ring touch, ring progress, progress and
// needle are read from their work records; keyboards and pop-up boxes from the request,
// which is their whole line.
#include "designer/dialogs/adjustdialog.h"
#include "designer/dialogs/adjuststate.h"

#include "ui_adjustdialog.h"

#include "designer/common/designerstate.h"
#include "designer/common/picturepreview.h"
#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/cnkeyb/cnkeyb.h"
#include "designer/kinds/enkeyb/enkeyb.h"
#include "designer/kinds/icondigit.h"
#include "designer/kinds/keypad/keypad.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/needle/needle.h"
#include "designer/kinds/popbox/popbox.h"
#include "designer/kinds/progress/progress.h"
#include "designer/kinds/rprogress/rprogress.h"
#include "designer/kinds/rtouch/rtouch.h"
#include "designer/kinds/slider/slider.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <cmath>

namespace kestrune {

namespace {

enum class Adjusted { None, Slider, Rtouch, RProgress, Progress, Keypad, EnkeyB, CnkeyB, Popbox, Needle };

// The first kind whose prefix begins the request (case-sensitive, in this order).
Adjusted adjustedKindOf(const QString &request)
{
    static const struct {
        const char *prefix;
        Adjusted kind;
    } prefixes[] = {
        {"slider", Adjusted::Slider}, {"rtouch", Adjusted::Rtouch}, {"rProgress", Adjusted::RProgress},
        {"progress", Adjusted::Progress}, {"keypad", Adjusted::Keypad}, {"enkeyB", Adjusted::EnkeyB},
        {"cnkeyB", Adjusted::CnkeyB}, {"popbox", Adjusted::Popbox}, {"needle", Adjusted::Needle},
    };
    for (const auto &p : prefixes) {
        if (request.startsWith(QLatin1String(p.prefix)))
            return p.kind;
    }
    return Adjusted::None;
}

// The slider's two requests: its touch area and its bar picture.
bool asksTouch(const QString &request)
{
    return request.indexOf(QLatin1String("touch"), 1) >= 0;
}

bool asksBar(const QString &request)
{
    return request.indexOf(QLatin1String("sIcon"), 1) >= 0;
}

QImage iconPicture(const QString &name)
{
    return loadImageOrPlaceholder(resourceFilePath(projectDir, "Icon", name));
}

// A 51 x 51 cross of red dashes through (25, 25).
QImage pivotMarkerPicture()
{
    QImage marker(51, 51, QImage::Format_ARGB32_Premultiplied);
    marker.fill(Qt::transparent);
    QPainter painter(&marker);
    QPen pen(QColor(255, 0, 0, 128));
    pen.setWidth(1);
    pen.setDashPattern({3, 4});
    painter.setPen(pen);
    painter.drawLine(0, 25, 50, 25);
    painter.drawLine(25, 0, 25, 50);
    return marker;
}

constexpr int markerSize = 51;
// A box edited over a keyboard page is this wide, whatever the font.
constexpr int textBoxWidth = 80;

}  // namespace

// ---- Building blocks --------------------------------------------------------------------

QImage Dialog::scaled(const QImage &image) const
{
    if (image.isNull())
        return image;
    return image.scaled(m_values.toCanvas(image.width()), m_values.toCanvas(image.height()), Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
}

void Dialog::showBackdrop(const QImage &image, bool styled)
{
    ui->label_Img->setPixmap(QPixmap::fromImage(image));
    ui->label_Img->adjustSize();
    ui->label_Img->setGeometry(0, 0, image.width(), image.height());
    if (styled)
        setLabelStyle(ui->label_Img, false);
}

void Dialog::showCompositeBackdrop(const QImage &preview)
{
    const QImage shown = scaled(preview);
    // The backdrop's 0, 0 is the widget's corner, where the preview and the touch label are
    // placed from. The page under the widget is the part of its rectangle on the page, and
    // its offset is where that part begins from the corner (a widget left of or above the
    // page begins off it): the part is laid there, and the backdrop reaches to its far
    // side, at most a page from the corner, so an outsize widget costs no more than the
    // page. Without a page background the preview alone sets the size.
    const QSize page = shownPageSize();
    QImage composite = adjustBackdrop.isNull()
        ? transparentImage(shown.width(), shown.height())
        : laidFromCorner(adjustBackdrop, adjustBackdrop.rect(), adjustBackdrop.offset(),
                         QSize(m_values.toCanvas(page.width()), m_values.toCanvas(page.height())));
    if (!composite.isNull() && !shown.isNull()) {
        QPainter painter(&composite);
        painter.drawImage(0, 0, shown);
    }
    showBackdrop(composite);
}

void Dialog::pictureTouchLabel(const QImage &picture, int x, int y)
{
    m_touchLabel->clear();
    m_values.adjX = quint16(x);
    m_values.adjY = quint16(y);
    m_values.adjW = quint16(picture.width());
    m_values.adjH = quint16(picture.height());
    m_touchLabel->setPixmap(QPixmap::fromImage(scaled(picture)));
    m_touchLabel->adjustSize();
    m_touchLabel->move(m_values.toCanvas(x), m_values.toCanvas(y));
    finishTouchLabel();
}

void Dialog::boxTouchLabel(int x, int y, int w, int h)
{
    m_touchLabel->clear();
    m_values.adjX = quint16(x);
    m_values.adjY = quint16(y);
    m_values.adjW = quint16(w);
    m_values.adjH = quint16(h);
    m_touchLabel->setGeometry(m_values.toCanvas(x), m_values.toCanvas(y), m_values.toCanvas(w), m_values.toCanvas(h));
    finishTouchLabel();
}

void Dialog::alignedTouchLabel(const QImage &number, quint16 anchorX, quint16 y, const QString &alignment)
{
    m_touchLabel->clear();
    m_values.adjW = quint16(number.width());
    m_values.adjH = quint16(number.height());
    m_touchLabel->setPixmap(QPixmap::fromImage(scaled(number)));
    m_touchLabel->adjustSize();
    m_values.setAligned(anchorX, alignment);
    m_values.adjY = y;
    const int width = m_touchLabel->width();
    int x = m_values.toCanvas(anchorX);
    if (m_values.alignKind == 1)
        x -= width / 2;
    else if (m_values.alignKind == 2)
        x -= width;
    m_touchLabel->move(x, m_values.toCanvas(y));
    finishTouchLabel();
}

void Dialog::pivotMarker(quint16 pivotX, quint16 pivotY)
{
    // The marker keeps its canvas size at any zoom: its centre is the pivot, in device
    // pixels in the values and at the zoom on the backdrop.
    m_values.centreMarker = true;
    m_touchLabel->clear();
    m_touchLabel->setPixmap(QPixmap::fromImage(pivotMarkerPicture()));
    m_values.adjW = markerSize;
    m_values.adjH = markerSize;
    const int half = AdjustArithmetic::upperHalf(markerSize);
    m_values.adjX = quint16(pivotX - half);
    m_values.adjY = quint16(pivotY - half);
    m_touchLabel->setGeometry(m_values.toCanvas(pivotX) - half, m_values.toCanvas(pivotY) - half, markerSize,
                              markerSize);
    ui->lineEdit_CenX->setEnabled(true);
    ui->lineEdit_CenY->setEnabled(true);
    finishTouchLabel();
}

void Dialog::finishTouchLabel()
{
    m_touchLabel->show();
    setLabelStyle(m_touchLabel, true);
    m_touchLabel->raise();
}

QImage Dialog::pagePicture(const QString &pageField)
{
    int page = parseDecField(pageField);
    // A page field that names no page (a new widget's) shows the page being edited.
    if (page < 0 || page >= m_context.pageInfoList.size())
        page = m_context.openPage;
    if (page < 0 || page >= m_context.pageInfoList.size()) {
        QImage black(qMax(1, designWidth), qMax(1, designHeight), QImage::Format_ARGB32);
        black.fill(QColor(0, 0, 0));
        return black;
    }
    readPageInfo(m_context.pageInfoList.at(page));
    return loadPicture();
}

int Dialog::fontHeight(const QString &fontField) const
{
    return fontInfoById(fontIdOf(fontField)).height;
}

// A keyboard or pop-up page placed on the screen (mode 1): the prepared page preview behind
// it, the page itself as the touch label at its corner.
void Dialog::placePage(const QString &pageField, int x, int y)
{
    showBackdrop(adjustBackdrop, false);
    pictureTouchLabel(pagePicture(pageField), x, y);
}

// A text box inside a keyboard page: the page behind it, a box 80 wide and one line of the
// font high.
void Dialog::placeTextBox(const QString &pageField, int x, int y, const QString &fontField)
{
    showBackdrop(scaled(pagePicture(pageField)));
    boxTouchLabel(x, y, textBoxWidth, fontHeight(fontField));
}

// ---- Request set-up ---------------------------------------------------------------------

void Dialog::setUpRequest()
{
    m_values.centreMarker = false;
    const QString &request = m_requestText;
    const int mode = adjustDialogMode;
    switch (adjustedKindOf(request)) {
    case Adjusted::Slider: {
        const SliderRecord &r = slider_workRecord;
        if (asksTouch(request)) {
            showBackdrop(scaled(slider_dialogPreviewTouch(r, projectDir)));
            boxTouchLabel(r.touch_X, r.touch_Y, r.touch_W, r.touch_H);
        } else if (asksBar(request)) {
            showBackdrop(scaled(slider_dialogPreview(r, projectDir)));
            pictureTouchLabel(iconPicture(r.barIcon), r.bar_X, r.bar_Y);
        }
        break;
    }
    case Adjusted::Rtouch: {
        const RtouchRecord &r = rtouch_workRecord;
        if (mode == 1) {
            showBackdrop(scaled(rtouch_dialogPreview(r, projectDir)));
            const QImage knob = iconPicture(r.slideButton);
            m_touchLabel->clear();
            m_values.adjW = quint16(knob.width());
            m_values.adjH = quint16(knob.height());
            m_touchLabel->setPixmap(QPixmap::fromImage(scaled(knob)));
            m_touchLabel->adjustSize();
            const int lw = ui->label_Img->width();
            const int lh = ui->label_Img->height();
            const int x = lw / 2 - m_touchLabel->width() / 2;
            const int y = int(std::trunc(double(lh / 2 - m_touchLabel->height() / 2)
                                         - double(r.slide_R) * double(m_values.zoom)));
            m_values.adjX = quint16(m_values.toDevice(x));
            m_values.adjY = quint16(m_values.toDevice(y));
            m_touchLabel->move(x, y);
            finishTouchLabel();
        } else if (mode == 2) {
            showCompositeBackdrop(rtouch_dialogPreview(r, projectDir));
            alignedTouchLabel(rtouch_dialogPreviewNumber(r), r.promptNum_x, r.promptNum_y, r.alignment);
        }
        break;
    }
    case Adjusted::RProgress: {
        const RProgressRecord &r = rProgress_workRecord;
        if (mode == 2) {
            showCompositeBackdrop(rProgress_dialogPreview(r, projectDir));
            alignedTouchLabel(rProgress_dialogPreviewNumber(r), r.promptNum_X, r.promptNum_Y, r.alignment);
        }
        break;
    }
    case Adjusted::Progress: {
        const ProgressRecord &r = progress_workRecord;
        const QImage backdrop = scaled(progress_dialogPreview(r, projectDir));
        ui->label_Img->setPixmap(QPixmap::fromImage(backdrop));
        ui->label_Img->resize(backdrop.size());
        setLabelStyle(ui->label_Img, false);
        pictureTouchLabel(iconPicture(r.barIcon), r.bar_X, r.bar_Y);
        break;
    }
    case Adjusted::Keypad: {
        KeypadRecord r;
        keypad_fromCfgLine(r, request);
        if (mode == 1)
            placePage(r.pageID, r.kpad_X, r.kpad_Y);
        else if (mode == 2)
            placeTextBox(r.pageID, r.input_X, r.input_Y, r.fontID);
        break;
    }
    case Adjusted::EnkeyB: {
        EnkeyBRecord r;
        enkeyB_fromCfgLine(r, request);
        if (mode == 1)
            placePage(r.pageID, r.keyboard_X, r.keyboard_Y);
        else if (mode == 2)
            placeTextBox(r.pageID, r.entryBox_X, r.entryBox_Y, r.fontID);
        break;
    }
    case Adjusted::CnkeyB: {
        CnkeyBRecord r;
        cnkeyB_fromCfgLine(r, request);
        switch (mode) {
        case 1: placePage(r.pageID, r.keyboard_X, r.keyboard_Y); break;
        case 2: placeTextBox(r.pageID, r.inputText_X, r.inputText_Y, r.textFont); break;
        case 3: placeTextBox(r.pageID, r.pinyinHint_X, r.pinyinHint_Y, r.pinyinFont); break;
        case 4: placeTextBox(r.pageID, r.charHint_X, r.charHint_Y, r.pinyinFont); break;
        default: break;
        }
        break;
    }
    case Adjusted::Popbox: {
        PopboxRecord r;
        popbox_fromCfgLine(r, request);
        if (mode == 1)
            placePage(r.pageGoto, r.box_X, r.box_Y);
        break;
    }
    case Adjusted::Needle: {
        const NeedleRecord &r = needle_workRecord;
        if (mode == 1) {
            showCompositeBackdrop(needle_dialogPreview(r, projectDir));
            pivotMarker(r.pivot_X, r.pivot_Y);
        } else if (mode == 2) {
            showCompositeBackdrop(needle_dialogPreview(r, projectDir));
            alignedTouchLabel(needle_drawNumber(r, projectDir), r.showNumber_promptNum_X, r.showNumber_promptNum_Y,
                              r.showNumber_alignment);
        }
        break;
    }
    case Adjusted::None: break;
    }
}

// ---- Write-back on OK -------------------------------------------------------------------

void Dialog::writeBack()
{
    const AdjustArithmetic &v = m_values;
    const int mode = adjustDialogMode;
    switch (adjustedKindOf(m_requestText)) {
    case Adjusted::Slider: {
        SliderRecord &r = slider_workRecord;
        if (asksTouch(m_requestText)) {
            r.touch_X = v.adjX;
            r.touch_Y = v.adjY;
            r.touch_W = v.adjW;
            r.touch_H = v.adjH;
        } else if (asksBar(m_requestText)) {
            r.bar_X = v.adjX;
            r.bar_Y = v.adjY;
        }
        break;
    }
    case Adjusted::Rtouch: {
        RtouchRecord &r = rtouch_workRecord;
        if (mode == 1) {
            // The knob's distance from the backdrop's centre is the radius.
            const QRect knob = m_touchLabel->geometry();
            const int dx = ui->label_Img->width() / 2 - (knob.x() + knob.width() / 2);
            const int dy = ui->label_Img->height() / 2 - (knob.y() + knob.height() / 2);
            const int radius = int(std::trunc(std::sqrt(double(dx) * dx + double(dy) * dy)));
            r.slide_R = quint16(v.toDevice(radius));
        } else if (mode == 2) {
            r.promptNum_y = v.adjY;
            r.promptNum_x = v.alignedBack(r.alignment);
        }
        break;
    }
    case Adjusted::RProgress:
        if (mode == 2) {
            rProgress_workRecord.promptNum_Y = v.adjY;
            rProgress_workRecord.promptNum_X = v.alignedBack(rProgress_workRecord.alignment);
        }
        break;
    case Adjusted::Progress:
        progress_workRecord.bar_X = qint16(v.adjX);
        progress_workRecord.bar_Y = qint16(v.adjY);
        break;
    case Adjusted::Keypad:
        if (mode == 1) {
            keypad_workRecord.kpad_X = v.adjX;
            keypad_workRecord.kpad_Y = v.adjY;
        } else if (mode == 2) {
            keypad_workRecord.input_X = v.adjX;
            keypad_workRecord.input_Y = v.adjY;
        }
        break;
    case Adjusted::EnkeyB:
        if (mode == 1) {
            enkeyB_workRecord.keyboard_X = v.adjX;
            enkeyB_workRecord.keyboard_Y = v.adjY;
        } else if (mode == 2) {
            enkeyB_workRecord.entryBox_X = v.adjX;
            enkeyB_workRecord.entryBox_Y = v.adjY;
        }
        break;
    case Adjusted::CnkeyB: {
        CnkeyBRecord &r = cnkeyB_workRecord;
        quint16 *x = nullptr;
        quint16 *y = nullptr;
        switch (mode) {
        case 1: x = &r.keyboard_X, y = &r.keyboard_Y; break;
        case 2: x = &r.inputText_X, y = &r.inputText_Y; break;
        case 3: x = &r.pinyinHint_X, y = &r.pinyinHint_Y; break;
        case 4: x = &r.charHint_X, y = &r.charHint_Y; break;
        default: break;
        }
        if (x && y) {
            *x = v.adjX;
            *y = v.adjY;
        }
        break;
    }
    case Adjusted::Popbox:
        if (mode == 1) {
            popbox_workRecord.box_X = qint16(v.adjX);
            popbox_workRecord.box_Y = qint16(v.adjY);
        }
        break;
    case Adjusted::Needle:
        if (mode == 1) {
            needle_workRecord.pivot_X = quint16(v.adjX + AdjustArithmetic::upperHalf(v.adjW));
            needle_workRecord.pivot_Y = quint16(v.adjY + AdjustArithmetic::upperHalf(v.adjH));
        } else if (mode == 2) {
            needle_workRecord.showNumber_promptNum_Y = v.adjY;
            needle_workRecord.showNumber_promptNum_X = v.alignedBack(needle_workRecord.showNumber_alignment);
        }
        break;
    case Adjusted::None: break;
    }
}

}  // namespace kestrune

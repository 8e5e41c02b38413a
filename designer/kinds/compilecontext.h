#pragma once
// What the flash image build hands to a kind's element compiler: the pass, the rotation
// frames, the colour format, the fonts by id and the parameter area that collects the
// initial values, parameter blocks and error lines of the build.

#include "shared/elementrecords.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

namespace kestrune {

struct BuildFont {
    int width = 0;
    int height = 0;
    int encoding = 5;  // no font
};

// One animation of the build's animated needles, whose frames the build renders: its
// angles, step and needle picture, and the icon ids of its first and last frame.
struct NeedleFrameRange {
    quint16 startAngle = 0;
    quint16 finalAngle = 0;
    quint16 step = 0;
    QString needleIcon;
    quint16 firstFrame = 0xFFFF;
    quint16 lastFrame = 0xFFFF;
};

struct CompileContext {
    int pagePassFlag = 0;
    int screenRotation = 0;
    int pagePictureWidth = 0;
    int pagePictureHeight = 0;
    int vicePageWidth = 0;
    int vicePageHeight = 0;
    int colourFormat = 0;        // 0: RGB565, else RGB888
    int fontCount = 0;           // font ids 0 .. fontCount - 1 have a font
    std::array<BuildFont, 64> fonts{};
    pelmora::elements::ParameterArea *area = nullptr;
    // The project folder and each page's picture or colour field, by page number: a slide
    // menu's target page gives the frame of the widgets compiled as its vice elements.
    QString projectFolder;
    QStringList pageBackgrounds;
    // The panel's own width and height (0: the page frame serves), the frame of pop-up boxes.
    int panelWidth = 0;
    int panelHeight = 0;
    // The design screen (the panel exchanged for rotations 1 and 3; 0: the page frame serves),
    // the size of a colour page that a pop-up box or a keyboard opens.
    int designWidth = 0;
    int designHeight = 0;
    // The build's needle animations, in the order their frames were rendered; null: none.
    const QVector<NeedleFrameRange> *needleFrames = nullptr;

    // The font of an id, or the no-font entry (logging the widget) when the id has none.
    BuildFont fontFor(int fontId, const QString &objectName) const;
    // The vice frame becomes the size of the background picture of page (the target of a
    // slide menu, whose strip that picture is), in the panel's orientation as the page frame
    // (exchanged for rotations 1 and 3). A page the list does not hold keeps the frame; a
    // colour page, or a picture that cannot be read, takes the page frame and logs it.
    void setVicePageOfTarget(int page, const QString &objectName);
    // The size of page's background picture as drawn (unexchanged; pageSizeOf): the design
    // screen for a colour page or a page the list does not hold, 0 x 0 for a picture that
    // cannot be read.
    QSize pageBackgroundSize(int page) const;
    // A rectangle turned for the screen in the frame of the current pass:
    // x, y, w, h of the result.
    void rotateRect(int x, int y, int w, int h, int *rx, int *ry, int *rw, int *rh) const;
    // The same within the page frame in every pass (records the module places in the page
    // itself even when the cross-page pass compiles them).
    void rotateRectInPage(int x, int y, int w, int h, int *rx, int *ry, int *rw, int *rh) const;
    // The same within the panel (the page frame when the panel size is 0), in every pass:
    // what the module places on the whole panel (a pop-up box, a keyboard page).
    void rotateRectInPanel(int x, int y, int w, int h, int *rx, int *ry, int *rw, int *rh) const;
    // A point (an anchor) turned for the screen in the frame of the current pass: x in the low,
    // y in the high 16 bits.
    quint32 rotatePoint(int x, int y) const;
    // The same within the page frame in every pass.
    quint32 rotatePointInPage(int x, int y) const;
};

}  // namespace kestrune

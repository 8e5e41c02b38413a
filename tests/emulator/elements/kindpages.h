#pragma once
// Pages of element records for the tests of the kinds that act across a page's life
// (buttons, batVars, timers): an image of pages with numbered icons, the kinds registered
// as the program registers them, and the reports the host receives.

#include "emulator/engine/enginerequests.h"
#include "shared/kindrecords.h"
#include "tests/emulator/engine/elementfixtures.h"

#include <QByteArray>
#include <QMap>
#include <QRgb>
#include <QVector>

#include <initializer_list>

namespace vimbrel::test {

struct PageIcon {
    int width = 0;
    int height = 0;
    QRgb colour = 0;  // solid, RGB565 format 0
};

// The colour of icon i as the display shows it (RGB565 steps).
QRgb shownColour(QRgb colour);

// One field value of a record's payload.
struct FieldValue {
    pelmora::records::Field field;
    quint32 value;
    int index = 0;
};
// A payload of the layout's length written through its field list (other bytes 0).
QByteArray payloadOf(const pelmora::records::Layout &layout, std::initializer_list<FieldValue> values);

// A report as the host receives it (from the command byte on) and the page shown then.
struct HostReport {
    QByteArray bytes;
    quint16 page = 0;
};
extern QVector<HostReport> hostReports;
// The bytes of every report received so far.
using Reports = QVector<QByteArray>;
Reports reportBytes();
// Bytes from a list of values 0..255.
QByteArray bytes(std::initializer_list<int> values);

// The plain colour of every page's picture (RGB565).
constexpr quint16 kPageColour565 = 0x07E0;

// Registers the kinds, loads an image of the pages and icons (screen 120 x 80) with all
// variables 0, installs the page operations with the report recorder and, when showPage,
// shows page 0. A pageCount of 0 or more is the image's page count (directory word 9) in
// place of the number of pages: the picture entries past it stay in the picture table,
// whole descriptors right behind the pages the image counts.
void startKindPages(const QVector<PageLists> &pages, const QVector<PageIcon> &icons, bool showPage = true,
                    int pageCount = -1);

// The pixel of the display layer, opaque.
QRgb shownAt(int x, int y);

// Variable values by address, as tests set them before a page is shown.
using Values = QMap<int, int>;

// One frame after the requests, as the engine thread runs it; a press, a release and a key
// (as the window hands it over) each in a frame of their own.
void frame(const QVector<EngineRequest> &requests = {});
void press(int x, int y);
void release();
void key(int code);

}  // namespace vimbrel::test

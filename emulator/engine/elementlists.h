#pragma once
// A page's display list: read when the page becomes current or opens as a pop-up, each
// element handed to its kind's row of the dispatch table (elementdispatch.h), the variable
// and parameter block of each element whose kind reads parameters copied into
// variableShadow, and the page-level media (sound, camera window, video file) started. The
// lists stay in their buffers for the refresh (pagerefresh.h).
//
// The image is untrusted. Lists are read whole at their stored lengths (1..0xFFFE; bytes
// outside the image read 0); every record's header is read through the shared record
// headers (pelmora::elements::displayRecordAt, viceRecordAt: bytes beyond the list read 0)
// and the record stepped by its declared size (the encoder by its u16 length + 6, every
// other display or vice record by its length byte's bits 0-6 + 5), so a walk always
// advances and ends at the list's end. A parameter block supplies what its count byte says, cut where the
// variable memory ends; every variable range read or copied to the shadow is cut where the
// memory ends. Engine thread only.

#include "emulator/engine/elementdispatch.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QtGlobal>

namespace vimbrel {

struct ElementListState {
    QByteArray displayList;  // display list of the page loaded last (renderDisplayElements too)
    QByteArray viceList;     // vice list of the page read last
    quint8 numberIndex = 0;
    quint8 pngNumberIndex = 0;
    quint8 textrollCount = 0;
};
extern ElementListState elementLists;

// The video element's request to the frame loop and the window.
struct PageVideoRequest {
    QString fileNumberText;
    QString path;
    quint8 setBySystemVariable = 0;
    quint8 elementPresent = 0;
    quint8 startRequested = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int playMode = 0;  // 0 continue, 1 pause, 2 close, 3 play once, 4 repeat
    // The folder of the loaded image, ending in "/" (or empty); whoever loads an image sets
    // it. The video files are looked for in its "Video" folder.
    QString imageFolder;
};

// The camera element's request to camera_poll and the window.
struct PageCameraRequest {
    quint8 elementPresent = 0;
    quint8 carriedOver = 0;
    quint16 controlAddress = 0;
    int state = 0;
    int pollStep = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int direction = 0;
};

extern PageVideoRequest videoRequest;

// The file a music or video request names: of the sub-folder `folder` ("Music", "Video") of
// an image's folder (ending in "/"), the last file of the listing sorted by `order` whose
// base name holds key, or the sub-folder's path when none does (also when it is missing).
// The sub-folder may be a symbolic link to a folder, whose files are then listed; a file in
// it that is a link is passed by as a missing one. When the sub-folder is a link to anything
// but a folder, the request names no file: the empty path. Without an image folder the path
// is the bare sub-folder name.
QString imageMediaFileOf(const QString &imageFolder, const QString &folder, const QString &key,
                         QDir::SortFlags order);
// The folder the video files of an image are looked for in: its "Video" folder.
QString videoFolderOf(const QString &imageFolder);
// The video file whose base name holds numberText (the last such by name, ignoring case).
QString videoFileOf(const QString &imageFolder, const QString &numberText);
extern PageCameraRequest cameraRequest;

// Empties the buffers, the indices and both media requests (program start, tests).
void resetElementLists();
// The ordinals of numbers, pngNumbers and textrolls back to 0: a new page (switch, pop-up,
// off-screen page) counts its elements from its first, so they take the tables' first entries.
void resetListOrdinals();

// The index of the next element of a kind in a pass of a page's list: the kind's ordinal
// (DisplayKindOps::ordinal, counted across passes) when it has one, else its count in this
// pass (running[code], which this raises). The load and the refresh both take it here.
int nextElementIndex(const DisplayKindOps &ops, int running[], int code);

// Reads page P's display list and loads its elements: the first encoder (and a copy of
// pageBackgroundLayer into restoreLayer), then every element by its kind (the kinds that
// read parameters drawn, the page-level ones through their pageLoad row), then, on a page
// with an encoder, the plain icons again with iconRedrawMode 1. A page without a display
// list only reads its vice list. Called by page switching and pop-ups right after
// loadTouchElements for the same page.
void loadDisplayElements(quint16 page);

// --- list walking, shared by the lists, the refresh and the touch tables --------------
struct PageLists {
    quint32 displayAddress = 0;
    quint16 displayLength = 0;
    quint32 touchAddress = 0;
    quint16 touchLength = 0;
    quint32 viceAddress = 0;
    quint16 viceLength = 0;
};
// Page P's entries of the page table and the vice table (pelmora::flash::readPageEntry and
// readViceEntry; zeros outside the image).
PageLists readPageLists(quint16 page);
// A list length that names a list: 1..0xFFFE.
inline bool listPresent(quint16 length) { return length != 0 && length != 0xFFFF; }
// length bytes from the flash address (zeros outside the image); empty for no list.
QByteArray readList(quint32 address, quint16 length);
// Copies page P's vice list into elementLists.viceList when the page has one.
void readViceList(quint16 page);

// The whole type word of the display record at offset (0 outside the list).
quint16 displayTypeWord(const QByteArray &list, int offset);
// Its kind code: the type word without the flag nibble (bits 8-11).
int displayRecordCode(const QByteArray &list, int offset);
// Bytes from offset to the next display record: the encoder's u16 length + 6, else the
// length byte's bits 0-6 + 5. Always at least 5.
int displayRecordStep(const QByteArray &list, int offset);
// The display record at offset with its parameters resolved.
ElementRecord displayElement(const QByteArray &list, int offset);
// Steps of a vice list: the length byte (byte 6) bits 0-6 + 5.
int viceRecordStep(const QByteArray &list, int offset);
// The vice element at offset: owner id, its display record (from byte 2) and parameters.
ElementRecord viceElement(const QByteArray &list, int offset);
// The bytes of the page's vice list that the walks use: the stored length of the page's
// entry, cut to what the buffer holds; 0 when the page has no vice list.
int viceWalkLength(quint16 page);

// --- shadow ---------------------------------------------------------------------------
// Variable memory bytes [offset, offset + length) to the shadow; cut at the memory's end.
void copyRangeToShadow(quint32 byteOffset, quint32 length);
// True when a byte of the range differs between the memory and the shadow.
bool rangeChanged(quint32 byteOffset, quint32 length);
// The element's parameter block (count byte and payload) to the shadow / changed.
void copyBlockToShadow(const ElementRecord &element);
bool blockChanged(const ElementRecord &element);
// The bytes of the element's variable that the shadow keeps, by its kind's variableSpan
// row; 0 for a kind without one.
quint32 variableSpan(int code, const ElementRecord &element, quint32 *byteOffset);
// The span of a kind whose variable is one word at the address that leads its payload.
quint32 oneWordSpan(const ElementRecord &element, quint32 *byteOffset);
// Whether a byte of the span that `span` gives differs between the memory and the shadow.
bool spanChanged(const ElementRecord &element, quint32 (*span)(const ElementRecord &, quint32 *));
// Copies the element's variable bytes (variableSpan) to the shadow.
void copyVariableToShadow(int code, const ElementRecord &element);

}  // namespace vimbrel

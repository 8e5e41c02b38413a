/*
 * Checked readers for compiled display, touch and vice element records. Each reads the header at
 * an offset with the shared record functions, then accepts the record only when the header and the
 * record's whole stated size lie in the data. The caller's view is written only on success.
 */
#include "tests/support/elementrecordreader.h"

namespace pelmora::elements {

namespace {

// Whether the header bytes and then the whole record of `size` bytes lie in the data.
bool whole(const QByteArray &data, int offset, int headerSize, int size)
{
    // The bounds are written as subtractions from the data size, so no sum can overflow. For
    // example, with 10 bytes, offset 4 and a 6-byte header, a size up to 6 passes.
    return offset >= 0 && offset <= data.size() - headerSize && size <= data.size() - offset;
}

}  // namespace

bool readDisplayElement(const QByteArray &data, int offset, DisplayView *view)
{
    const DisplayView v = displayRecordAt(data, offset);
    if (!whole(data, offset, kDisplayHeaderSize, v.size))
        return false;
    *view = v;
    return true;
}

bool readTouchElement(const QByteArray &data, int offset, TouchView *view)
{
    const TouchView v = touchRecordAt(data, offset);
    if (!whole(data, offset, kTouchHeaderSize, v.size))
        return false;
    *view = v;
    return true;
}

bool readViceElement(const QByteArray &data, int offset, ViceView *view)
{
    const ViceView v = viceRecordAt(data, offset);
    if (!whole(data, offset, kViceHeaderSize, v.size) || v.payloadLength < 2)
        return false;
    *view = v;
    return true;
}

}  // namespace pelmora::elements

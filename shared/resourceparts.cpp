/*
 * Copies the fixed-size resource table entries between their structs and little-endian bytes. Each
 * write has a matching read of the same layout, and neither checks the buffer, so the caller must
 * hand over at least 12 bytes for a picture entry, 8 for an address-count pair and 6 for a
 * constant text head.
 */
#include "shared/resourceparts.h"

#include <QtEndian>

namespace pelmora::parts {

void writePictureEntry(uchar *out, const PictureEntry &e)
{
    qToLittleEndian(e.address, out);
    qToLittleEndian(e.width, out + 4);
    qToLittleEndian(e.height, out + 6);
    // Only three length bytes are stored, so bits above 24 are dropped: a length of 0x1234567 is
    // written as 67 45 23.
    out[8] = uchar(e.length & 0xFF);
    out[9] = uchar((e.length >> 8) & 0xFF);
    out[10] = uchar((e.length >> 16) & 0xFF);
    out[11] = e.format;
}

PictureEntry readPictureEntry(const uchar *in)
{
    PictureEntry e;
    e.address = qFromLittleEndian<quint32>(in);
    e.width = qFromLittleEndian<quint16>(in + 4);
    e.height = qFromLittleEndian<quint16>(in + 6);
    e.length = quint32(in[8]) | quint32(in[9]) << 8 | quint32(in[10]) << 16;
    e.format = in[11];
    return e;
}

void writeAddressCount(uchar *out, const AddressCount &e)
{
    qToLittleEndian(e.address, out);
    qToLittleEndian(e.count, out + 4);
}

AddressCount readAddressCount(const uchar *in)
{
    return {qFromLittleEndian<quint32>(in), qFromLittleEndian<quint32>(in + 4)};
}

void writeConstantTextHead(uchar *out, const ConstantTextHead &h)
{
    // The colour keeps only its low 24 bits; readConstantTextHead rebuilds them in the same
    // low-first order.
    out[0] = uchar(h.colour & 0xFF);
    out[1] = uchar((h.colour >> 8) & 0xFF);
    out[2] = uchar((h.colour >> 16) & 0xFF);
    out[3] = h.fontId;
    qToLittleEndian(h.count, out + 4);
}

ConstantTextHead readConstantTextHead(const uchar *in)
{
    ConstantTextHead h;
    h.colour = quint32(in[0]) | quint32(in[1]) << 8 | quint32(in[2]) << 16;
    h.fontId = in[3];
    h.count = qFromLittleEndian<quint16>(in + 4);
    return h;
}

}  // namespace pelmora::parts

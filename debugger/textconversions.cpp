/*
 * Picks the text codec mode the debugger allows and passes the conversion on to the shared hex
 * codec helpers.
 */
#include "debugger/textconversions.h"

#include "shared/textcodec.h"

namespace talquist {

namespace {

int debuggerMode(int mode)
{
    // Only GB2312, GBK and UTF-16 pass through; any other mode, including out-of-range values,
    // becomes GBK.
    return (mode == pelmora::TextCodeGb2312 || mode == pelmora::TextCodeGbk || mode == pelmora::TextCodeUtf16)
               ? mode
               : pelmora::TextCodeGbk;
}

}  // namespace

QString encodeTextAsHex(const QString &text, int mode)
{
    return pelmora::textToHexCode(text, debuggerMode(mode));
}

QString decodeHexAsText(const QString &hex, int mode)
{
    return pelmora::hexCodeToText(hex, debuggerMode(mode));
}

}  // namespace talquist

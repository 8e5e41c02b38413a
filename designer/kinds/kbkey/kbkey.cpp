/*
 * Reads and writes the kbkey configuration line and compiles the key into a touch element.
 * kbkey_compilePage parses the line, writes the touch header with the report flag and the pass
 * flag, and then fills the key rectangle, the key code and the pressed-look page into the payload.
 */
#include "designer/kinds/kbkey/kbkey.h"

#include "designer/kinds/button/touchkey.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/kindsupport.h"

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

// The field order must match the reads in kbkey_fromCfgLine, with the rectangle first and the name
// after the press page.
void kbkey_toCfgLine(QString &line, const KbkeyRecord &r)
{
    line = CfgLineWriter(r.objectName)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .address(r.keyCode)
               .plainText(r.pressPage)
               .plainText(r.name)
               .plainText(r.reportToHost)
               .finish(r.lockState);
}

void kbkey_fromCfgLine(KbkeyRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    r.keyCode = quint16(in.hex());
    r.pressPage = in.plainText(true);
    r.name = in.plainText(true);
    // An empty name falls back to the object name.
    if (r.name.isEmpty())
        r.name = r.objectName;
    r.reportToHost = enableText(in.option("Enable", true));
    r.lockState = readLockField(in);
}

int kbkey_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    KbkeyRecord r;
    kbkey_fromCfgLine(r, line);
    namespace f = pelmora::records::kbkey;
    writeTouchHeader(out, *touchKindByPrefix("kbkey"), r.reportToHost, c.pagePassFlag, kbkeyPayloadLength);
    uchar *p = out + kTouchHeaderSize;
    // The rectangle is given with the context so that it lands in the frame of the current pass.
    putKeyArea(p, KeyAreaFields{f::left, f::top, f::right, f::bottom}, c, QRect(r.x, r.y, r.w, r.h),
               KeyEdges::Inclusive, false, 0);
    putField(p, f::keyCode, r.keyCode);
    // The press page text is converted to a page id word before it is stored.
    putField(p, f::pressPage, pageIdWord(r.pressPage));
    return kbkeyElementSize;
}

}  // namespace kestrune

#pragma once
// A variable memory of its own, the engine's request queue and the access over them,
// with frame settings of header 5AA5 and CRC on.

#include "emulator/window/commandframetext.h"
#include "emulator/window/variableaccess.h"

namespace vimbrel::test {

struct VariableFixture {
    ByteArrayVariableStore store;
    EngineRequestQueue requests;
    VariableAccess access{&store, &requests};
    FrameSettings frame{QStringLiteral("5AA5"), false};

    quint16 word(int address) const
    {
        const QByteArray b = store.read(address * 2, 2);
        return quint16((quint8(b.at(0)) << 8) | quint8(b.at(1)));
    }
    void setWord(int address, quint16 value)
    {
        store.write(address * 2, QByteArray() + char(value >> 8) + char(value & 0xFF));
    }
};

}  // namespace vimbrel::test

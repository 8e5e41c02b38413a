#pragma once
// The module's variables as text: read a variable as a decimal number of a data type
// or as a zero-terminated string in an encoding, and write one the same way. Variables
// are big-endian 16-bit words, variable A at byte 2*A of the variable memory.
//
// Writes to system variables store the value and then hand the action to the engine
// thread through its request queue (a page switch for 0x7000, a system-variable write
// for 0x7001..0x71FF); the window thread never acts on engine state itself.

#include "emulator/engine/enginerequests.h"
#include "emulator/engine/enginethread.h"

#include <QByteArray>
#include <QMutex>
#include <QString>

namespace vimbrel {

// Data type indexes of the variable table.
enum VariableType {
    TypeChar = 0,
    TypeShort = 1,
    TypeInt = 2,
    TypeUchar = 3,
    TypeUshort = 4,
    TypeUint = 5,
    TypeLonglong = 6,
    TypeString = 7,
};

// Encoding indexes of the variable table.
enum VariableEncoding {
    EncodingGb2312 = 0,
    EncodingGbk = 1,
    EncodingBig5 = 2,
    EncodingUnicode = 3,
    EncodingUtf8 = 4,
};

// The variable memory as the window reads and writes it.
class VariableStore
{
public:
    virtual ~VariableStore() = default;
    virtual int size() const = 0;
    // count bytes from offset; the caller keeps inside 0..size().
    virtual QByteArray read(int offset, int count) const = 0;
    virtual void write(int offset, const QByteArray &bytes) = 0;
};

// A variable memory of its own, locked, for the window until the engine's is there
// and for tests.
class ByteArrayVariableStore : public VariableStore
{
public:
    explicit ByteArrayVariableStore(int size = 0x10000) : m_bytes(size, '\0') {}
    int size() const override { return m_bytes.size(); }
    QByteArray read(int offset, int count) const override;
    void write(int offset, const QByteArray &bytes) override;

private:
    mutable QMutex m_mutex;
    QByteArray m_bytes;
};

// The engine's variable memory: reads come from what the engine last published, with
// the window's writes that it has not applied yet laid over; writes go through its
// request queue (variables start at even byte offsets).
class EngineVariableStore : public VariableStore
{
public:
    explicit EngineVariableStore(WorkThread *engine) : m_engine(engine) {}
    int size() const override;
    QByteArray read(int offset, int count) const override;
    void write(int offset, const QByteArray &bytes) override;

private:
    WorkThread *m_engine;
};

class VariableAccess
{
public:
    VariableAccess(VariableStore *store, EngineRequestQueue *requests) : m_store(store), m_requests(requests) {}

    QString readVariableText(int address, int type, int encoding) const;
    void writeVariableText(int address, const QString &text, int type, int encoding);

private:
    quint64 readUnsigned(int byteOffset, int width) const;
    void writeUnsigned(int byteOffset, int width, quint64 value);
    QString readString(int byteOffset, int encoding) const;
    void writeString(int byteOffset, const QString &text, int encoding);

    VariableStore *m_store;
    EngineRequestQueue *m_requests;
};

// "0x7000" gives 0x7000: the hex digits after the first "x" (else "X"), other
// characters skipped, up to "/" or the end, eight digits at most; 0 without an "x".
int parseHexAddress(const QString &text);

// GB2312 bytes to BIG5 and back; "?" for a character the other side lacks.
QByteArray gbToBig5(const QByteArray &text);
QByteArray big5ToGb(const QByteArray &text);

}  // namespace vimbrel

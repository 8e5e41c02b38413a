#pragma once
// Reading and writing a widget's configuration line, the text form every kind shares:
// "<objectName>:<field>,<field>,...,<lockState>;". Reading never fails: a missing field
// reads empty and a malformed one gives the value of what it holds. Fields are slices of
// the line's UTF-8 bytes, so a field of any length is read whole.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kestrune {

// The digits and minus signs of a field, in their order, read as one decimal number; 0 when
// they make none ("--5", "1-2"). *any, when given, tells whether the field held any.
int signedDigitsValue(const QByteArray &field, bool *any = nullptr);

class CfgLineReader {
public:
    explicit CfgLineReader(const QString &line);

    // The text before the first ":" (empty when the line has none).
    const QString &objectName() const { return m_objectName; }
    // The number in the object name (first up to eight digits); 65535 without one.
    quint16 slot() const { return m_slot; }

    // The next field's bytes, up to a ",", a NUL byte or the end; with endsAtSemicolon also
    // up to a ";". Empty once the end of the line has been passed.
    QByteArray nextField(bool endsAtSemicolon = false);

    // The next field in each value form.
    int number(bool endsAtSemicolon = false);            // its digits only; 0 without or beyond int
    int hex(bool endsAtSemicolon = false);               // HexField; 0 when empty
    int address(bool endsAtSemicolon = false);           // HexField; 0xFFFF when empty
    QString freeText(bool endsAtSemicolon = false);      // "*Hex:" text, or the text unchanged
    QString plainText(bool endsAtSemicolon = false);
    // True when the field is exactly the word (case-sensitive).
    bool option(const char *word, bool endsAtSemicolon = false);

private:
    // Where the next field starts and how long it is; moves past it. The value forms read
    // the field in place instead of copying it out (a page compile reads every line).
    bool nextRange(bool endsAtSemicolon, int *start, int *length);

    QByteArray m_bytes;
    int m_pos = 0;
    bool m_atEnd = false;
    QString m_objectName;
    quint16 m_slot = 0xFFFF;
};

class CfgLineWriter {
public:
    explicit CfgLineWriter(const QString &objectName);
    CfgLineWriter &number(int value);
    CfgLineWriter &address(quint32 value);   // 4 hex digits
    CfgLineWriter &colour(quint32 value);    // 6 hex digits
    CfgLineWriter &freeText(const QString &text);
    CfgLineWriter &plainText(const QString &text);
    // Ends the line with the lock state and ";" and hands it over (once: the writer is done).
    QString finish(int lockState);

private:
    QString m_line;
};

// Index of the widget's line in the page lines: the first that begins with objectName + ":".
int findWidgetLine(const QStringList &lines, const QString &objectName);
// Replaces the widget's line, or appends it when the page holds none.
void storeWidgetLine(QStringList &lines, const QString &objectName, const QString &line);

// Fits a rectangle into the page: W and H cut to the page, X and Y moved back so that it
// ends inside it.
void fitRectInPage(int *x, int *y, int *w, int *h, int pageWidth, int pageHeight);

}  // namespace kestrune

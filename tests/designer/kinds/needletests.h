#pragma once
// What the needle kind's tests share: a new needle's line, field and record helpers, the glyph
// pictures of the number and a project folder holding them.

#include "designer/common/designerstate.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/needle/needle.h"
#include "shared/rotation.h"
#include "tests/designer/kinds/kindtests.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <functional>

using namespace kestrune;
using pelmora::elements::ParameterArea;

Q_DECLARE_METATYPE(NeedleRecord)

namespace {

// A new needle at (10, 20), 100 x 100, zoom 1, next write address 0.
const QString newLine = QStringLiteral(
    "needle_0:0xFFFF,0x0000,10,20,100,100,,50,75,0,180,5,90,Disable,,2D,10,60,0x969696,15,0xB4B4B4,,Disable,"
    "0xFFFF,0,short,0,0,,,Left,Disable,3,0,needle_0,1;");

// The line with field i (0-based behind the ":") replaced.
inline QString lineWithField(int index, const QString &text, const QString &line = newLine)
{
    const int colon = line.indexOf(QLatin1Char(':'));
    QStringList fields = line.mid(colon + 1).chopped(1).split(QLatin1Char(','));
    fields[index] = text;
    return line.left(colon + 1) + fields.join(QLatin1Char(',')) + QLatin1Char(';');
}

inline QString lineWith(const std::function<void(NeedleRecord &)> &change)
{
    return kindtests::lineWith(newLine, needle_fromCfgLine, needle_toCfgLine, change);
}

inline NeedleRecord recordOf(const QString &line)
{
    NeedleRecord r;
    needle_fromCfgLine(r, line);
    return r;
}

inline QString fieldOf(const NeedleRecord &r, const QString &field)
{
    const QMap<QString, QString> values{
        {"parameterAddr", QString::number(r.parameterAddr)},
        {"writeAddr", QString::number(r.writeAddr)},
        {"X", QString::number(r.x)},
        {"W", QString::number(r.w)},
        {"angles", QStringLiteral("%1..%2").arg(r.startAngle).arg(r.finalAngle)},
        {"step", QString::number(r.step)},
        {"defaultValue", QString::number(r.defaultValue)},
        {"C1", QString::number(r.needle_C1, 16)},
        {"numberAddr", QString::number(r.showNumber_numberAddr)},
        {"leadingZero", r.showNumber_leadingZero},
        {"digits", QStringLiteral("%1+%2").arg(r.showNumber_integerDigit).arg(r.showNumber_decimalDigit)},
        {"name", r.name},
        {"lockState", QString::number(r.lockState)},
        {"needleType", r.needleType},
    };
    return values.value(field, QStringLiteral("?"));
}

inline QByteArray compile(const QString &line, CompileContext &c)
{
    return kindtests::compiled(needle_compilePage, line, c);
}

// Glyph pictures of the Icon folder: digits 4 x 6, the point 2 x 6, the minus 3 x 6, each
// in a colour of its own.
inline QRgb glyphColour(int glyph)
{
    return qRgb(20 * glyph + 10, 255 - 20 * glyph, 77);
}
inline int glyphWidth(int glyph)
{
    return glyph == 10 ? 2 : glyph == 11 ? 3 : 4;
}
const char glyphNames[] = "0123456789.-";

inline bool savePicture(const QString &path, int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image.save(path);
}

// The glyph text of a number picture: row 0 read column by column, one character per glyph.
inline QString glyphText(const QImage &picture)
{
    QString text;
    int x = 0;
    while (x < picture.width()) {
        const QRgb pixel = picture.pixel(x, 0);
        int glyph = -1;
        for (int g = 0; g < 12; ++g)
            if (qAlpha(pixel) == 255 && (pixel & 0xFFFFFF) == (glyphColour(g) & 0xFFFFFF))
                glyph = g;
        if (glyph < 0)
            return text + QStringLiteral("?");
        text += QLatin1Char(glyphNames[glyph]);
        x += glyphWidth(glyph);
    }
    return text;
}

inline QString glyphText(const QVector<int> &glyphs)
{
    QString text;
    for (const int g : glyphs)
        text += QLatin1Char(glyphNames[g]);
    return text;
}

}  // namespace

// The canvas, next write address and project folder of one test case.
class NeedleFixture : public QObject
{
protected:

    QLabel m_canvas;
    quint16 m_next = 0;
    QTemporaryDir m_project;
    QString m_folder;

    NewWidgetRequest request()
    {
        NewWidgetRequest r;
        r.canvas = &m_canvas;
        r.rect = QRect(10, 20, 100, 100);
        r.nextWriteAddress = &m_next;
        return r;
    }

    // Glyph icons 0010..0021 (digits, point, minus) and a few pictures in Icon/.
    void writeIcons()
    {
        QVERIFY(QDir().mkpath(m_folder + "Icon"));
        for (int g = 0; g < 12; ++g)
            QVERIFY(savePicture(m_folder + QStringLiteral("Icon/%1_g.png").arg(10 + g, 4, 10, QLatin1Char('0')),
                                glyphWidth(g), 6, glyphColour(g)));
        QVERIFY(savePicture(m_folder + "Icon/0001_bg.png", 50, 40, qRgb(0, 0, 200)));
        QVERIFY(savePicture(m_folder + "Icon/0002_pivot.png", 5, 5, qRgb(255, 0, 255)));
        QVERIFY(savePicture(m_folder + "Icon/0003_needle.png", 4, 30, qRgb(0, 255, 0)));
    }

    // A needle with the number's glyphs of the Icon folder, no needle and no number shown.
    NeedleRecord numberRecord(const QString &number, int integerDigits, int decimalDigits)
    {
        NeedleRecord r;
        r.showNumber_firstIcon = QStringLiteral("0010_g.png");
        r.showNumber_lastIcon = QStringLiteral("0019_g.png");
        r.showNumber_defaultNumber = number;
        r.showNumber_integerDigit = quint8(integerDigits);
        r.showNumber_decimalDigit = quint8(decimalDigits);
        return r;
    }

    // W x H 120 x 80, pivot (60, 40), a two-tone needle 6 wide with no tail.
    static NeedleRecord gaugeRecord()
    {
        NeedleRecord r;
        r.w = 120;
        r.h = 80;
        r.pivot_X = 60;
        r.pivot_Y = 40;
        r.needle_W = 6;
        r.needle_L1 = 30;
        r.needle_L2 = 0;
        r.needle_C1 = 0xFF0000;
        r.needle_C2 = 0x0000FF;
        return r;
    }

protected:
    void setUpProject()
    {
        QVERIFY(m_project.isValid());
        m_folder = m_project.path() + QStringLiteral("/project/");
        writeIcons();
    }

    void resetState()
    {
        resetDesignerState();
        deleteCanvasWidgets();
        needle_resetState();
        m_next = 0;
        // The shared project folder is another, empty one: the pictures come from the folder given.
        projectDir = m_project.path() + QStringLiteral("/elsewhere/");
    }
};

// Option names to element-record codes, and the fixed name tables.
#include "shared/options.h"
#include "shared/fontbinformat.h"

#include <QtTest>

#include <functional>

using namespace pelmora;

using Converter = std::function<int(const QString &)>;
// Registers the std::function type so QTest can use it as a data column.
Q_DECLARE_METATYPE(Converter)

class TestOptions : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs a converter with an input name and its expected code, so one test function
    // covers every name table, whether the converter is a free function or a lambda.
    void converters_data()
    {
        QTest::addColumn<Converter>("convert");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        // The result is cast to int to fit the Converter signature.
        const Converter dataType = [](const QString &t) { return int(dataTypeCode(t)); };
        QTest::newRow("data type ushort") << dataType << "ushort" << 0x01;
        QTest::newRow("data type Ushort") << dataType << "Ushort" << 0x01;
        QTest::newRow("data type bit15") << dataType << "bit15" << 0x4F;
        // "bit16" gives the same code as "ushort", while "bit15" has its own code, and "Ushort"
        // matches without regard to case.
        QTest::newRow("data type bit16") << dataType << "bit16" << 0x01;
        QTest::newRow("data type char") << dataType << "char" << 0x80;

        const Converter image = imageFormatCode;
        // The position of each name in this array is its expected code, from 0 to 9, and the loop
        // below uses that index directly.
        const char *formats[] = {"RGB565", "softpng", "aRGB4444", "RGB565_zip", "softpng_zip",
                                 "aRGB4444_zip", "aRGB8888", "jpg", "aRGB8565", "ZoomIN"};
        for (int code = 0; code < 10; ++code)
            QTest::newRow(qPrintable(QString("image %1").arg(formats[code]))) << image << formats[code] << code;
        // "RGB888" shares code 0 with "RGB565". A lower-case or empty name falls to 32, so
        // matching here is case-sensitive and unknown names get a code outside 0 to 9.
        QTest::newRow("image RGB888") << image << "RGB888" << 0;
        QTest::newRow("image lower case") << image << "rgb565" << 32;
        QTest::newRow("image empty") << image << "" << 32;

        const Converter direction = directionCode;
        QTest::newRow("direction L_to_R") << direction << "L_to_R" << 0;
        QTest::newRow("direction R_to_L") << direction << "R_to_L" << 1;
        QTest::newRow("direction U_to_D") << direction << "U_to_D" << 2;
        QTest::newRow("direction D_to_U") << direction << "D_to_U" << 3;
        // An unknown direction gets 0, the same code as L_to_R.
        QTest::newRow("direction other") << direction << "up" << 0;

        const Converter orientation = menuOrientationCode;
        QTest::newRow("orientation Vertical-Loop") << orientation << "Vertical-Loop" << 0;
        // Both vertical names give 0, while "Horizontal-Loop" and an empty name give 1, so the
        // fallback here is not the first name's code.
        QTest::newRow("orientation Vertical") << orientation << "Vertical" << 0;
        QTest::newRow("orientation Horizontal-Loop") << orientation << "Horizontal-Loop" << 1;
        QTest::newRow("orientation empty") << orientation << "" << 1;

        const Converter numSource = numSourceCode;
        QTest::newRow("source Null") << numSource << "Null" << 0;
        QTest::newRow("source FontNum") << numSource << "FontNum" << 1;
        QTest::newRow("source IconNum") << numSource << "IconNum" << 2;
        // Matching is case-sensitive: "iconnum" falls back to the code of Null.
        QTest::newRow("source other") << numSource << "iconnum" << 0;

        const Converter date = dateFormatCode;
        // The codes do not follow the order of these rows: the slashed full form is 8 and HH:MM is
        // 5. "SS", which is a time name, falls back to 0 like the full form.
        QTest::newRow("date full") << date << "YY/MM/DD HH:MM:SS" << 0;
        QTest::newRow("date YY/MM/DD") << date << "YY/MM/DD" << 1;
        QTest::newRow("date YY/MM") << date << "YY/MM" << 2;
        QTest::newRow("date MM/DD") << date << "MM/DD" << 3;
        QTest::newRow("date HH:MM:SS") << date << "HH:MM:SS" << 4;
        QTest::newRow("date MM:SS") << date << "MM:SS" << 6;
        QTest::newRow("date Week") << date << "Week" << 7;
        QTest::newRow("date YY/MM/DD/") << date << "YY/MM/DD/" << 9;
        QTest::newRow("date YY/MM/") << date << "YY/MM/" << 10;
        QTest::newRow("date slashed full") << date << "YY/MM/DD/HH:MM:SS" << 8;
        QTest::newRow("date MM/DD/") << date << "MM/DD/" << 11;
        QTest::newRow("date HH:MM") << date << "HH:MM" << 5;
        QTest::newRow("date other") << date << "SS" << 0;

        const Converter time = timeFormatCode;
        QTest::newRow("time HH:MM:SS") << time << "HH:MM:SS" << 1;
        QTest::newRow("time NULL") << time << "NULL" << 0;
        QTest::newRow("time HH:MM") << time << "HH:MM" << 2;
        QTest::newRow("time MM:SS") << time << "MM:SS" << 3;
        QTest::newRow("time SS") << time << "SS" << 4;
        // "NULL" and an unknown name such as "Week" both give 0.
        QTest::newRow("time Week") << time << "Week" << 0;

        const Converter gif = gifModeCode;
        QTest::newRow("gif Run") << gif << "Run" << 0;
        QTest::newRow("gif Stop") << gif << "Stop" << 1;
        QTest::newRow("gif Disappear") << gif << "Disappear" << 2;
        QTest::newRow("gif RunOnce") << gif << "RunOnce" << 3;
        // An unknown GIF mode gets 2, the same code as Disappear.
        QTest::newRow("gif other") << gif << "Play" << 2;

        const Converter play = playModeCode;
        QTest::newRow("play Continue") << play << "Continue" << 0;
        QTest::newRow("play Pause") << play << "Pause" << 1;
        QTest::newRow("play SinglePlay") << play << "SinglePlay" << 3;
        QTest::newRow("play RepeatPlay") << play << "RepeatPlay" << 4;
        // "Close" takes 2, between Pause and SinglePlay, and an unknown name such as "Stop" falls
        // back to Continue's 0.
        QTest::newRow("play Close") << play << "Close" << 2;
        QTest::newRow("play other") << play << "Stop" << 0;

        const Converter needle = needleTypeCode;
        // "2Dsmooth" is 1 while "2Ddrawing" is 0, and the lower-case "icon" falls back to 0.
        QTest::newRow("needle 2Dsmooth") << needle << "2Dsmooth" << 1;
        QTest::newRow("needle 2Ddrawing") << needle << "2Ddrawing" << 0;
        QTest::newRow("needle PNGdrawing") << needle << "PNGdrawing" << 2;
        QTest::newRow("needle Animation") << needle << "Animation" << 3;
        QTest::newRow("needle Line") << needle << "Line" << 4;
        QTest::newRow("needle Icon") << needle << "Icon" << 5;
        QTest::newRow("needle other") << needle << "icon" << 0;

        const Converter horizontal = horizontalAlignmentOf;
        QTest::newRow("horizontal Left") << horizontal << "Left" << 0;
        QTest::newRow("horizontal Middle") << horizontal << "Middle" << 1;
        QTest::newRow("horizontal Right") << horizontal << "Right" << 2;
        // horizontalAlignmentOf reads only the plain Left, Middle and Right names: names with a
        // prefix give 0.
        QTest::newRow("horizontal T-Left") << horizontal << "T-Left" << 0;
        QTest::newRow("horizontal B-Right") << horizontal << "B-Right" << 0;

        const Converter alignment = alignmentIndexOf;
        // alignmentIndexOf gives the position in AlignmentNames, and a name that is not listed,
        // such as "Center", gives 0.
        QTest::newRow("alignment B-Right") << alignment << "B-Right" << 8;
        QTest::newRow("alignment T-Middle") << alignment << "T-Middle" << 4;
        QTest::newRow("alignment other") << alignment << "Center" << 0;

        const Converter isTrue = [](const QString &t) { return int(isTrueText(t)); };
        // Only the exact lower-case "true" counts as true.
        QTest::newRow("true") << isTrue << "true" << 1;
        QTest::newRow("True") << isTrue << "True" << 0;
        QTest::newRow("false") << isTrue << "false" << 0;
    }
    void converters()
    {
        QFETCH(Converter, convert);
        QFETCH(QString, name);
        QFETCH(int, code);
        QCOMPARE(convert(name), code);
    }

    // A font's encoding code (from its file's tag) picks its name in the property table.
    void encodingNameOfEachFontTag_data()
    {
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<QString>("name");
        QTest::newRow("GB") << QByteArray("GB") << "GB2312";
        QTest::newRow("GK") << QByteArray("GK") << "GBK";
        QTest::newRow("BG") << QByteArray("BG") << "BIG5";
        QTest::newRow("UN") << QByteArray("UN") << "Unicode";
        QTest::newRow("AS") << QByteArray("AS") << "Ascii";
        // The lower-case tag "un" has its own entry, apart from "UN".
        QTest::newRow("un") << QByteArray("un") << "unicode";
        QTest::newRow("SS") << QByteArray("SS") << "Custom";
        QTest::newRow("unknown tag has no name") << QByteArray("ZZ") << "";
    }
    void encodingNameOfEachFontTag()
    {
        QFETCH(QByteArray, tag);
        QFETCH(QString, name);
        // The code is range-checked before at() uses it. The unknown tag "ZZ" still maps to an
        // in-range code, whose name is empty.
        const int code = pelmora::fontbin::encodingOfTag(tag[0], tag[1]);
        QVERIFY(code >= 0 && code < EncodingNames.size());
        QCOMPARE(EncodingNames.at(code), name);
    }

    // Every alignment name reads back as its own code, and the first three are the
    // horizontal alignments.
    void alignmentNamesReadBack()
    {
        // Exactly nine names, and each maps back to its own index.
        QCOMPARE(AlignmentNames.size(), 9);
        for (int i = 0; i < AlignmentNames.size(); ++i)
            QCOMPARE(alignmentIndexOf(AlignmentNames.at(i)), i);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(horizontalAlignmentOf(AlignmentNames.at(i)), i);
        QCOMPARE(alignmentIndexOf("B-Right"), 8);
    }

    // The header tables give every column an English caption equal to its key and a
    // Chinese caption of its own.
    void headerCaptionsInBothLanguages_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("parameters") << "para" << QStringList{"Parameter", "Data"};
        QTest::newRow("widgets") << "widget" << QStringList{"Widget", "Name"};
        QTest::newRow("pages") << "page" << QStringList{"Page", "Name"};
    }
    void headerCaptionsInBothLanguages()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, keys);
        // Any table name other than "para" or "widget" selects the page table.
        const QMap<QString, QStringList> &names = table == "para" ? paraTableHeaderNames
                                                  : table == "widget" ? widgetTableHeaderNames
                                                                      : pageTableHeaderNames;
        // QMap::keys() comes back sorted, so the expected keys are sorted before the compare. An
        // equal list also rules out any extra columns.
        QStringList sorted = keys;
        sorted.sort();
        QCOMPARE(names.keys(), sorted);
        for (const QString &key : keys) {
            const QStringList captions = names.value(key);
            QCOMPARE(captions.size(), 2);
            QCOMPARE(captions.at(0), key);
            QVERIFY(!captions.at(1).isEmpty());
            QVERIFY(captions.at(1) != key);
            // U+2E80 is where the CJK radicals block begins, so a first character above it marks a
            // CJK caption.
            QVERIFY(captions.at(1).at(0).unicode() > 0x2E80);  // a CJK caption
        }
    }
};

QTEST_GUILESS_MAIN(TestOptions)
#include "tst_options.moc"

// The canvas columns of the kind table, kind by kind: the page redraw's preview rule,
// the current widget's look rule, what the Add actions create and how a rubber band
// catches a widget. Each table lists all 32 kinds.
#include "designer/kinds/kinds.h"

#include <QtTest>

using namespace kestrune;

namespace {

// "S" source, "C" condition, "L" locked style, as short texts so that a row reads like
// the kind's description: source none|kind|icon|scratch|side, condition
// always|all|any|wide, locked never|ifno|always.
QString sourceText(PreviewSource s)
{
    // Gives the word a table row uses for each preview source. A value outside these five cases
    // falls through to "?", which no row contains, so its row fails instead of matching by
    // accident.
    switch (s) {
    case PreviewSource::None: return "none";
    case PreviewSource::KindPreview: return "kind";
    case PreviewSource::IconPicture: return "icon";
    case PreviewSource::ScratchImage: return "scratch";
    case PreviewSource::SideIconLabel: return "side";
    }
    return "?";
}

// Same scheme for the condition, with "?" again for any value not listed.
QString conditionText(PreviewCondition c)
{
    switch (c) {
    case PreviewCondition::Always: return "always";
    case PreviewCondition::AllSet: return "all";
    case PreviewCondition::AnySet: return "any";
    case PreviewCondition::ScratchWide: return "wide";
    }
    return "?";
}

QString lockedText(LockedStyle l)
{
    switch (l) {
    case LockedStyle::Never: return "never";
    case LockedStyle::IfNoPreview: return "ifno";
    case LockedStyle::Always: return "always";
    }
    return "?";
}

// "source condition fields locked [extras]" of a rule.
QString ruleText(const PreviewRule &rule)
{
    // Builds the row text in a fixed order. For rtouch's redraw rule it reads "kind any
    // background+foreground ifno", and for wav's it reads "none always - always".
    QStringList parts{sourceText(rule.source), conditionText(rule.condition)};
    QStringList fields;
    // Null entries in the fields array are skipped, so a rule with one named field prints it alone
    // and a rule with none prints "-". The listed order is kept, which is why rtouch's redraw row
    // (background+foreground) and look row (foreground+background) differ.
    for (const char *field : rule.fields) {
        if (field)
            fields << field;
    }
    parts << (fields.isEmpty() ? "-" : fields.join('+')) << lockedText(rule.lockedStyle);
    // Each extra flag appends its word, always in this order. A rule carrying several flags prints
    // them in this sequence whatever their bit values, and flags not tested here add nothing.
    if (rule.extras & LookStaticTextRefresh)
        parts << "statictext";
    if (rule.extras & LookButtonLogLine)
        parts << "logline";
    if (rule.extras & LookSquareFromSize)
        parts << "square";
    if (rule.extras & LookUnframed)
        parts << "unframed";
    return parts.join(' ');
}

// An unknown prefix ends the whole run through qFatal rather than failing one row, since a
// reference must be returned.
const KindDescriptor &kindNamed(const QString &prefix)
{
    const KindDescriptor *kind = kindByPrefix(prefix);
    if (!kind)
        qFatal("no kind %s", qPrintable(prefix));
    return *kind;
}

// Every table below must name each kind once.
void checkAllKinds(const QStringList &prefixes)
{
    // The length check and the once-each check together make a table fail when a kind is left out
    // or listed twice.
    QCOMPARE(prefixes.size(), kindCount);
    for (const KindDescriptor *kind : kindTable())
        QVERIFY2(prefixes.count(QLatin1String(kind->prefix)) == 1, kind->prefix);
}

}  // namespace

// m_listed collects the prefixes each _data function names through row(), so that function can
// hand them to checkAllKinds at its end.
class TestCanvasColumns : public QObject
{
    Q_OBJECT

    QStringList m_listed;

    void row(const char *prefix, const QString &rule)
    {
        // The prefix is also the row's tag, so a failing row is reported under the kind's name.
        m_listed << prefix;
        QTest::newRow(prefix) << QString(prefix) << rule;
    }

private slots:
    void redrawRule_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("rule");
        // Cleared first because the member outlives each data function. Without this, the second
        // table would be checked against both tables' prefixes and fail on length.
        m_listed.clear();
        row("label", "kind always - never");
        row("number", "kind always - never");
        row("icon", "icon all firstIcon ifno");
        row("bitIcon", "icon all offStateIcon ifno");
        row("gif", "kind all gifName ifno");
        row("RTC", "kind all firstIcon+lastIcon ifno");
        row("uitimer", "kind all firstIcon+lastIcon ifno");
        row("qrcode", "kind all content ifno");
        row("Clock", "kind all background ifno");
        row("textroll", "kind always - never");
        row("pngNumber", "kind all firstIcon+lastIcon ifno");
        row("wav", "none always - always");
        row("progress", "kind all barIcon ifno");
        row("rProgress", "kind any background+foreground ifno");
        row("curve", "none always - always");
        row("camera", "none always - always");
        // video is the only kind whose redraw uses the scratch picture with the wide condition.
        // Its look rule instead takes the scratch picture when videoID is set.
        row("video", "scratch wide - never");
        row("autoVar", "none always - always");
        row("needle", "kind all background ifno");
        row("button", "icon all unpressedIcon ifno");
        row("varAdj", "icon all unpressedIcon ifno");
        row("slider", "kind all barIcon always");
        row("keypad", "none always - always");
        row("kbkey", "none always - always");
        row("slmenu", "kind all foreground ifno");
        // slidemenuPro draws a side icon from sIcon and keeps the locked style even when that
        // preview is drawn.
        row("slidemenuPro", "side all sIcon always");
        row("rtouch", "kind any background+foreground ifno");
        row("enkeyB", "none always - always");
        row("cnkeyB", "none always - always");
        row("batVar", "icon all unpressedIcon always");
        row("popbox", "icon all unpressedIcon always");
        row("encoder", "none always - always");
        checkAllKinds(m_listed);
    }
    void redrawRule()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, rule);
        // redrawRule and lookRule are separate descriptor fields, so a kind may carry different
        // rules in the two tables, as button does with logline only in its look.
        QCOMPARE(ruleText(kindNamed(prefix).redrawRule), rule);
    }

    void lookRule_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("rule");
        m_listed.clear();
        row("label", "kind always - never statictext");
        row("number", "kind always - never");
        row("textroll", "kind always - never");
        row("button", "icon all unpressedIcon ifno logline");
        row("icon", "icon all firstIcon ifno");
        row("bitIcon", "icon all offStateIcon ifno");
        row("varAdj", "icon all unpressedIcon ifno");
        row("batVar", "icon all unpressedIcon ifno");
        row("popbox", "icon all unpressedIcon ifno");
        row("gif", "kind all gifName ifno");
        row("video", "scratch all videoID ifno");
        row("slider", "kind all barIcon ifno");
        row("Clock", "kind all background ifno");
        row("progress", "kind all barIcon ifno");
        row("RTC", "kind all firstIcon+lastIcon ifno");
        row("uitimer", "kind all firstIcon+lastIcon ifno");
        row("pngNumber", "kind all firstIcon+lastIcon ifno");
        row("qrcode", "kind all content ifno square");
        row("slmenu", "kind all foreground ifno");
        row("rtouch", "kind any foreground+background ifno");
        row("rProgress", "kind any foreground+background ifno");
        row("needle", "kind always - always unframed");
        row("slidemenuPro", "side all sIcon always");
        // The nine kinds without any preview share one row text, so a loop lists them; each still
        // goes through row() and is counted.
        for (const char *styleOnly : {"curve", "camera", "autoVar", "keypad", "kbkey", "enkeyB", "cnkeyB", "encoder", "wav"})
            row(styleOnly, "none always - always");
        checkAllKinds(m_listed);
    }
    void lookRule()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, rule);
        QCOMPARE(ruleText(kindNamed(prefix).lookRule), rule);
    }

    void createRule_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("rule");  // "addName[/modeOneName] writeWords capacity [ml]"
        m_listed.clear();
        // Only label has a second Add name. The numbers are writeWords and then the kind's
        // capacity.
        row("label", "Label/Statictext 20 512 ml");
        row("number", "Number 4 512");
        row("button", "Button 0 128");
        row("icon", "Icon 1 128");
        row("bitIcon", "BitIcon 1 128");
        row("gif", "Gif 1 32");
        row("varAdj", "VarAdjust 1 256");
        row("slider", "Slider 1 32");
        row("RTC", "RTC 0 16");
        row("qrcode", "QRCode 100 16");
        row("Clock", "Clock 0 8");
        row("keypad", "Keypad 0 128");
        row("kbkey", "KBkey 0 200");
        row("textroll", "TextRoll 32 32 ml");
        row("pngNumber", "PngNumber 4 512");
        row("wav", "Wav 0 32");
        row("slmenu", "SlideMenu 1 64");
        row("slidemenuPro", "SlideMenuPro 1 1");
        row("rtouch", "RingTouch 1 32");
        row("progress", "Progress 1 32");
        row("rProgress", "RingProgress 1 32");
        row("enkeyB", "EN_KeyBoard 0 128");
        row("cnkeyB", "CN_KeyBoard 0 128");
        row("batVar", "BatchVar 0 128");
        row("curve", "Curve 0 12");
        row("popbox", "PopupBox 0 64");
        row("encoder", "Encoder 1 8");
        row("uitimer", "UITimer 3 8");
        row("camera", "Camera 1 4");
        row("video", "Video 0 1");
        row("autoVar", "AutoVar 1 64");
        row("needle", "Needle 1 16");
        checkAllKinds(m_listed);
    }
    void createRule()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, rule);
        const KindDescriptor &kind = kindNamed(prefix);
        const CreateRule &c = kind.createRule;
        QString text = QLatin1String(c.addName);
        // A null modeOneAddName adds no "/" part.
        if (c.modeOneAddName)
            text += QLatin1Char('/') + QLatin1String(c.modeOneAddName);
        // The capacity comes from the descriptor itself, not from its create rule, yet it is
        // checked in the same row.
        text += ' ' + QString::number(c.writeWords) + ' ' + QString::number(kind.capacity);
        if (c.multiLanguage)
            text += " ml";
        QCOMPARE(text, rule);
    }

    void addNamesAreUniqueAndCaseSensitive()
    {
        // 33 names lead to the 32 kinds; none differs from another only in case.
        QStringList names;
        for (const KindDescriptor *kind : kindTable()) {
            names << QLatin1String(kind->createRule.addName);
            if (kind->createRule.modeOneAddName)
                names << QLatin1String(kind->createRule.modeOneAddName);
        }
        // Counts the first name of every kind plus each second name. The create table above shows
        // label as the only kind with a second name.
        QCOMPARE(names.size(), 33);
        QStringList lower;
        for (const QString &name : names)
            lower << name.toLower();
        // Lowering and then dropping duplicates leaves fewer than 33 names when two names differ
        // only in case, and also when two are identical.
        lower.removeDuplicates();
        QCOMPARE(lower.size(), 33);
    }

    void bandRule_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("rule");
        m_listed.clear();
        // The expected rows come from kindTable itself, with only the prefix video expecting the
        // corner rule. So here checkAllKinds mainly confirms that kindCount matches the table's
        // length.
        for (const KindDescriptor *kind : kindTable()) {
            const bool video = QLatin1String(kind->prefix) == QLatin1String("video");
            row(kind->prefix, video ? "corner" : "whole");
        }
        checkAllKinds(m_listed);
    }
    void bandRule()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, rule);
        // BandRule::TopLeftInside reads as "corner"; every other value reads as "whole".
        QCOMPARE(kindNamed(prefix).bandRule == BandRule::TopLeftInside ? QString("corner") : QString("whole"), rule);
    }
};

// A GUI-less main suffices because these tests only read the static kind tables.
QTEST_GUILESS_MAIN(TestCanvasColumns)
#include "tst_canvascolumns.moc"

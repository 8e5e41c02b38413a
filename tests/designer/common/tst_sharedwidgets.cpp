// The unit line edit and the scrolling-menu style.
#include "designer/common/sharedwidgets.h"

#include <QCommonStyle>
#include <QFontMetrics>
#include <QLayout>
#include <QPushButton>
#include <QRubberBand>
#include <QStyleOptionRubberBand>
#include <QStyleHintReturnMask>
#include <QtTest>

using namespace kestrune;

namespace {
// A base style with fixed answers, so the proxy's own answers can be told apart.
class FixedStyle : public QCommonStyle
{
public:
    // Answers 0 where UProxyStyle is expected to give 1 and the reverse, plus 77 for tool-tip
    // opacity, so each result shows which style answered; the returnData received is recorded
    // first.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        lastReturnData = returnData;
        switch (hint) {
        case SH_Menu_Scrollable:
        case SH_ScrollBar_LeftClickAbsolutePosition:
        case SH_ScrollBar_MiddleClickAbsolutePosition:
            return 0;
        case SH_ScrollBar_ScrollWhenPointerLeavesControl:
            return 1;
        case SH_ToolTipLabel_Opacity:
            return 77;
        default:
            return QCommonStyle::styleHint(hint, option, widget, returnData);
        }
    }
    // It is mutable because styleHint is const, and returnDataNotPassedOn reads it after the
    // proxy's call.
    mutable QStyleHintReturn *lastReturnData = nullptr;
};
}  // namespace

class TestSharedWidgets : public QObject
{
    Q_OBJECT

private slots:
    void unitShownAtTheRight()
    {
        UnitQLineEdit edit;
        edit.resize(120, 24);
        edit.show();
        QVERIFY(edit.unitButton->isFlat());
        QCOMPARE(edit.unitButton->parentWidget(), &edit);
        QCOMPARE(edit.unitButton->styleSheet(), QString("border-style:solid;color: rgba(0, 0, 0, 1);"));
        // The right margin of 2 keeps the unit button off the edit's right edge.
        QCOMPARE(edit.layout()->contentsMargins(), QMargins(0, 0, 2, 0));

        edit.setUnitText("k");
        const int w = QFontMetrics(edit.font()).horizontalAdvance("k");
        QCOMPARE(edit.unitButton->text(), QString("k"));
        // The button is exactly as wide as its text in the edit's font, and the right text margin
        // reserves that width plus the 2-pixel margin so typed text stops short of the button.
        QCOMPARE(edit.unitButton->width(), w);
        QCOMPARE(edit.textMargins(), QMargins(0, 0, w + 2, 0));
        QApplication::processEvents();
        // After layout the button ends 2 pixels in from the edge: at a width of 120 its right() is
        // 120 - 1 - 2 = 117.
        QCOMPARE(edit.unitButton->geometry().right(), edit.width() - 1 - 2);
    }

    void unitKeptOnSameOrEmptyText_data()
    {
        QTest::addColumn<QString>("second");
        QTest::newRow("same") << "kHz";
        QTest::newRow("empty") << "";
    }

    void unitKeptOnSameOrEmptyText()
    {
        QFETCH(QString, second);
        UnitQLineEdit edit;
        edit.setUnitText("kHz");
        // These margins are set after the first unit text, so a second setUnitText that recomputed
        // the margins would show up by overwriting them.
        edit.setTextMargins(1, 1, 1, 1);  // a second call that changes nothing leaves these
        edit.setUnitText(second);
        QCOMPARE(edit.unitButton->text(), QString("kHz"));
        QCOMPARE(edit.textMargins(), QMargins(1, 1, 1, 1));
    }

    void hints_data()
    {
        QTest::addColumn<int>("hint");
        QTest::addColumn<int>("answer");
        QTest::newRow("middle click jumps") << int(QStyle::SH_ScrollBar_MiddleClickAbsolutePosition) << 1;
        QTest::newRow("no scrolling outside") << int(QStyle::SH_ScrollBar_ScrollWhenPointerLeavesControl) << 0;
        QTest::newRow("menus scroll") << int(QStyle::SH_Menu_Scrollable) << 1;
        QTest::newRow("left click jumps") << int(QStyle::SH_ScrollBar_LeftClickAbsolutePosition) << 1;
        QTest::newRow("other hint from the base") << int(QStyle::SH_ToolTipLabel_Opacity) << 77;
    }

    void hints()
    {
        QFETCH(int, hint);
        QFETCH(int, answer);
        auto *base = new FixedStyle;
        UProxyStyle style(base);
        // Option, widget and returnData take QStyle's null defaults here.
        QCOMPARE(style.styleHint(QStyle::StyleHint(hint)), answer);
    }

    void returnDataNotPassedOn()
    {
        auto *base = new FixedStyle;
        UProxyStyle style(base);
        QStyleHintReturnMask mask;
        style.styleHint(QStyle::SH_ToolTipLabel_Opacity, nullptr, nullptr, &mask);
        // The proxy hands the base a null returnData even when the caller passes a mask, and the
        // caller's mask stays empty.
        QCOMPARE(base->lastReturnData, static_cast<QStyleHintReturn *>(nullptr));
        QVERIFY(mask.region.isEmpty());
    }

    void maskHintAnsweredWithoutFillingItsMask()
    {
        QStyleOptionRubberBand option;
        option.rect = QRect(0, 0, 40, 30);
        option.shape = QRubberBand::Rectangle;
        option.opaque = false;
        // The base style fills the mask when it is given one...
        QCommonStyle base;
        QStyleHintReturnMask baseMask;
        // For a rubber band that is not opaque, QCommonStyle answers 1 and fills the mask, so the
        // proxy has a filled mask to withhold.
        const int baseAnswer = base.styleHint(QStyle::SH_RubberBand_Mask, &option, nullptr, &baseMask);
        QCOMPARE(baseAnswer, 1);
        QVERIFY(!baseMask.region.isEmpty());
        // ...the proxy gives the base's answer but leaves the caller's mask alone.
        UProxyStyle style(new QCommonStyle);
        QStyleHintReturnMask mask;
        QCOMPARE(style.styleHint(QStyle::SH_RubberBand_Mask, &option, nullptr, &mask), baseAnswer);
        QVERIFY(mask.region.isEmpty());
    }
};

// QTEST_MAIN builds a QApplication, which the line edit and its push button need.
QTEST_MAIN(TestSharedWidgets)
#include "tst_sharedwidgets.moc"

// Degree sine, cosine and tangent from the fixed tables.
#include "shared/trigtables.h"

#include <QtTest>

#include <cmath>

using namespace pelmora;

namespace {
// Converts degrees to radians for the std::sin, std::cos and std::tan values the tables are
// checked against.
double radians(int degrees)
{
    return degrees * M_PI / 180.0;
}
// Rounded to six decimal places, as the table stores it.
float rounded6(double value)
{
    return float(std::round(value * 1e6) / 1e6);
}
}  // namespace

class TestTrigTables : public QObject
{
    Q_OBJECT
private slots:
    // sinDeg takes any int, so negatives, angles past a full turn and the int limits must give the
    // entry of the same angle within one turn; for example, 450 gives sin 90 = 1.
    void sinDeg_data()
    {
        QTest::addColumn<int>("angle");
        QTest::addColumn<float>("value");
        QTest::newRow("0") << 0 << 0.0f;
        QTest::newRow("1") << 1 << 0.017452f;
        QTest::newRow("30") << 30 << 0.5f;
        QTest::newRow("90") << 90 << 1.0f;
        QTest::newRow("150") << 150 << 0.5f;
        QTest::newRow("180") << 180 << 0.0f;
        QTest::newRow("210") << 210 << -0.5f;
        QTest::newRow("270") << 270 << -1.0f;
        QTest::newRow("330") << 330 << -0.5f;
        QTest::newRow("-90") << -90 << -1.0f;
        QTest::newRow("450") << 450 << 1.0f;
        QTest::newRow("-360") << -360 << 0.0f;
        // 2147483647 % 360 is 127, so the expected value is the rounded sine of 127 degrees.
        QTest::newRow("int max") << 2147483647 << rounded6(std::sin(radians(2147483647 % 360)));
        // The C++ remainder keeps the dividend's sign, so -2147483648 % 360 is -128, and adding
        // 360 gives 232 degrees.
        QTest::newRow("int min") << int(-2147483647 - 1) << rounded6(std::sin(radians(360 + (-2147483647 - 1) % 360)));
    }
    void sinDeg()
    {
        QFETCH(int, angle);
        QFETCH(float, value);
        QCOMPARE(double(pelmora::sinDeg(angle)), double(value));  // as doubles, so one float step apart fails
    }

    // Negative zero compares equal to 0.0f, so signbit is what tells the stored value for full
    // turns apart from plain zero.
    void sinOfFullTurnsIsNegativeZero_data()
    {
        QTest::addColumn<int>("angle");
        QTest::newRow("360") << 360;
        QTest::newRow("720") << 720;
    }
    void sinOfFullTurnsIsNegativeZero()
    {
        QFETCH(int, angle);
        const float value = pelmora::sinDeg(angle);
        QVERIFY(value == 0.0f);
        QVERIFY(std::signbit(value));
    }

    void cosDeg_data()
    {
        QTest::addColumn<int>("angle");
        QTest::addColumn<float>("value");
        QTest::newRow("0") << 0 << 1.0f;
        QTest::newRow("1") << 1 << 0.999848f;
        QTest::newRow("30") << 30 << 0.866025f;
        QTest::newRow("60") << 60 << 0.5f;
        QTest::newRow("90") << 90 << 0.0f;
        QTest::newRow("120") << 120 << -0.5f;
        QTest::newRow("180") << 180 << -1.0f;
        QTest::newRow("240") << 240 << -0.5f;
        QTest::newRow("300") << 300 << 0.5f;
        QTest::newRow("360") << 360 << 1.0f;
        QTest::newRow("-180") << -180 << -1.0f;
        QTest::newRow("-60") << -60 << 0.5f;
    }
    void cosDeg()
    {
        QFETCH(int, angle);
        QFETCH(float, value);
        QCOMPARE(double(pelmora::cosDeg(angle)), double(value));  // as doubles, so one float step apart fails
    }

    // Checks every degree from -720 to 720 against std::sin and std::cos rounded to six places,
    // using exact float equality. The first mismatch fails with the angle and both table values.
    void everyDegreeMatchesRoundedValue()
    {
        for (int angle = -720; angle <= 720; ++angle) {
            const float s = rounded6(std::sin(radians(angle)));
            const float c = rounded6(std::cos(radians(angle)));
            if (pelmora::sinDeg(angle) != s || pelmora::cosDeg(angle) != c)
                QFAIL(qPrintable(QString("angle %1: %2 %3").arg(angle).arg(pelmora::sinDeg(angle)).arg(pelmora::cosDeg(angle))));
        }
    }

    // The tangent covers 0 to 45 degrees only: -5 gives the value at 0, and 60 gives the value at
    // 45, which is 1.
    void tanDeg_data()
    {
        QTest::addColumn<int>("angle");
        QTest::addColumn<float>("value");
        QTest::newRow("0") << 0 << 0.0f;
        QTest::newRow("1") << 1 << 0.017455f;
        QTest::newRow("3") << 3 << 0.052407f;
        QTest::newRow("30") << 30 << 0.57735f;
        QTest::newRow("45") << 45 << 1.0f;
        QTest::newRow("below range") << -5 << 0.0f;
        QTest::newRow("above range") << 60 << 1.0f;
    }
    void tanDeg()
    {
        QFETCH(int, angle);
        QFETCH(float, value);
        QCOMPARE(double(pelmora::tanDeg(angle)), double(value));  // as doubles, so one float step apart fails
    }

    // The tangent table drops digits past the sixth place instead of rounding. For example, tan 3
    // degrees is 0.0524077..., stored as 0.052407 where rounding would give 0.052408.
    void tangentIsCutNotRounded()
    {
        for (int angle = 0; angle < 45; ++angle) {
            const float cut = float(std::floor(std::tan(radians(angle)) * 1e6) / 1e6);
            QCOMPARE(double(pelmora::tanDeg(angle)), double(cut));
        }
    }
};

QTEST_GUILESS_MAIN(TestTrigTables)
#include "tst_trigtables.moc"

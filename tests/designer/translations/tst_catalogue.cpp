// The translation catalogues stay current: lupdate, run over the sources into a copy of each
// .ts file, finds no text that is new, untranslated or gone. The lupdate run is the build's own
// (its path and scan options come from CMake); fixtures show that the check catches a new text,
// an unfinished entry and a text that left the sources.
#include "tests/designer/translations/tsfile.h"
#include "tests/support/fstree.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using pelmora::test::TsMessage;

namespace {

QString lupdatePath() { return qEnvironmentVariable("PELMORA_LUPDATE"); }

// Runs lupdate with the scan arguments in workDir into a copy of tsPath and lists what is not
// current in the copy: "new" (lupdate added it), "unfinished" (no translation), "gone" (no
// longer in the sources), "empty" (finished without text). An error comes back as one entry.
QStringList catalogueProblems(const QString &workDir, const QStringList &scanArgs, const QString &tsPath)
{
    QVector<TsMessage> before;
    QString error;
    if (!pelmora::test::readTsFile(tsPath, &before, &error))
        return {QStringLiteral("unreadable: ") + error};
    QTemporaryDir temp;
    const QString copy = temp.filePath(QFileInfo(tsPath).fileName());
    if (!QFile::copy(tsPath, copy))
        return {QStringLiteral("cannot copy ") + tsPath};
    QProcess lupdate;
    lupdate.setWorkingDirectory(workDir);
    lupdate.start(lupdatePath(), scanArgs + QStringList{QStringLiteral("-ts"), copy});
    if (!lupdate.waitForFinished(120000) || lupdate.exitStatus() != QProcess::NormalExit || lupdate.exitCode() != 0)
        return {QStringLiteral("lupdate failed: ") + QString::fromLocal8Bit(lupdate.readAllStandardError())};
    QVector<TsMessage> after;
    if (!pelmora::test::readTsFile(copy, &after, &error))
        return {QStringLiteral("unreadable: ") + error};
    QStringList problems;
    for (const TsMessage &m : after) {
        const QString entry = m.context + QStringLiteral(" | ") + m.source;
        const bool known = std::any_of(before.cbegin(), before.cend(), [&m](const TsMessage &b) {
            return b.context == m.context && b.source == m.source;
        });
        if (!known)
            problems << QStringLiteral("new: ") + entry;
        else if (m.type == QLatin1String("unfinished"))
            problems << QStringLiteral("unfinished: ") + entry;
        else if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete"))
            problems << QStringLiteral("gone: ") + entry;
        else if (m.translation.isEmpty())
            problems << QStringLiteral("empty: ") + entry;
    }
    // -no-obsolete drops a gone entry from the copy instead of marking it.
    for (const TsMessage &b : before) {
        const bool kept = std::any_of(after.cbegin(), after.cend(), [&b](const TsMessage &m) {
            return b.context == m.context && b.source == m.source;
        });
        if (!kept)
            problems << QStringLiteral("gone: ") + b.context + QStringLiteral(" | ") + b.source;
    }
    return problems;
}

QByteArray tsText(const QByteArray &messages)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"zh_CN\">\n"
           "<context>\n    <name>DialogModbus</name>\n"
           + messages + "</context>\n</TS>\n";
}

QByteArray message(const QByteArray &source, const QByteArray &translation, bool unfinished = false)
{
    return "    <message>\n        <source>" + source + "</source>\n        <translation"
           + (unfinished ? QByteArray(" type=\"unfinished\"") : QByteArray()) + ">" + translation
           + "</translation>\n    </message>\n";
}

}  // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(lupdatePath()).isExecutable(), "PELMORA_LUPDATE does not name lupdate");
        QVERIFY(!qEnvironmentVariable("PELMORA_LUPDATE_SCAN").isEmpty());
    }

    // The catalogues of the tree against its sources.
    void treeIsCurrent_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("Chinese") << "Translate_CN.ts";
        QTest::newRow("English") << "Translate_EN.ts";
    }
    void treeIsCurrent()
    {
        QFETCH(QString, file);
        const QString source = qEnvironmentVariable("PELMORA_SOURCE_DIR");
        const QStringList scan = qEnvironmentVariable("PELMORA_LUPDATE_SCAN").split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QStringList problems = catalogueProblems(source, scan, source + "/translations/" + file);
        QVERIFY2(problems.isEmpty(), qPrintable("\n" + problems.join("\n")));
    }

    // The check on a small tree whose catalogue lags behind its source.
    void catchesWhatIsNotCurrent_data()
    {
        QTest::addColumn<QByteArray>("messages");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("current") << message("Quit", "退出") + message("Item", "序号") << QStringList{};
        QTest::newRow("a new text in the source") << message("Quit", "退出")
                                                 << QStringList{"new: DialogModbus | Item"};
        QTest::newRow("an entry without Chinese")
            << message("Quit", "退出") + message("Item", "", true) << QStringList{"unfinished: DialogModbus | Item"};
        QTest::newRow("a text gone from the source")
            << message("Quit", "退出") + message("Item", "序号") + message("Reserve", "保留")
            << QStringList{"gone: DialogModbus | Reserve"};
    }
    void catchesWhatIsNotCurrent()
    {
        QFETCH(QByteArray, messages);
        QFETCH(QStringList, expected);
        QTemporaryDir tree;
        pelmora::test::writeFixture(tree.path(), "designer/texts.cpp",
                                    "#include <QCoreApplication>\n"
                                    "QString quit() { return QCoreApplication::translate(\"DialogModbus\", \"Quit\"); }\n"
                                    "QString item() { return QCoreApplication::translate(\"DialogModbus\", \"Item\"); }\n");
        pelmora::test::writeFixture(tree.path(), "Translate_CN.ts", tsText(messages));
        const QStringList scan = qEnvironmentVariable("PELMORA_LUPDATE_SCAN").split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(catalogueProblems(tree.path(), scan, tree.filePath("Translate_CN.ts")), expected);
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"

// Every input of the fuzz corpus (the seeds and every input that once crashed a reader)
// put through the same entry the fuzz program of its target calls. A crash, a sanitizer
// report (SANITIZE builds) or a hang here is a reader that fails on that input again.
#include "fuzz/entries.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using pelmora::fuzz::Entry;
using pelmora::fuzz::Target;

namespace {

QString corpusFolder()
{
    return qEnvironmentVariable("PELMORA_SOURCE_DIR") + QStringLiteral("/fuzz/corpus");
}

}  // namespace

class TestFuzzCorpus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QDir(corpusFolder()).exists(), qPrintable(corpusFolder()));
        pelmora::fuzz::prepare();
    }

    // Each target has seeds, and each corpus folder belongs to a target (a folder with a
    // misspelt name would never be replayed).
    void corpusFolders()
    {
        QStringList names;
        for (const Target &target : pelmora::fuzz::targets()) {
            names.append(QString::fromLatin1(target.name));
            const QDir folder(corpusFolder() + QLatin1Char('/') + QLatin1String(target.name));
            QVERIFY2(!folder.entryList({QStringLiteral("seed_*")}, QDir::Files).isEmpty(), target.name);
        }
        for (const QString &folder : QDir(corpusFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QVERIFY2(names.contains(folder), qPrintable(folder + QStringLiteral(": no fuzz target of this name")));
        QVERIFY(pelmora::fuzz::entryOf(QStringLiteral("no_such_target")) == nullptr);
    }

    void replay_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("path");
        for (const Target &target : pelmora::fuzz::targets()) {
            const QDir folder(corpusFolder() + QLatin1Char('/') + QLatin1String(target.name));
            for (const QString &file : folder.entryList(QDir::Files, QDir::Name)) {
                const QString row = QLatin1String(target.name) + QLatin1Char('/') + file;
                QTest::newRow(qPrintable(row)) << QString::fromLatin1(target.name) << folder.filePath(file);
            }
        }
    }

    void replay()
    {
        QFETCH(QString, target);
        QFETCH(QString, path);
        const Entry entry = pelmora::fuzz::entryOf(target);
        QVERIFY(entry);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray input = file.readAll();
        QCOMPARE(entry(reinterpret_cast<const std::uint8_t *>(input.constData()), std::size_t(input.size())), 0);
    }
};

QTEST_MAIN(TestFuzzCorpus)
#include "tst_fuzz_corpus.moc"

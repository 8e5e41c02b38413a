// Files a project names that are no regular files: a FIFO at the name (an archive can carry
// one) reads as a missing file, with the log line a missing file gets, and at once; no read
// waits for a writer that never comes.
#include "designer/common/designerstate.h"
#include "designer/common/fonttext.h"
#include "designer/common/resourcelist.h"
#include "designer/project/pagefiles.h"
#include "designer/project/pageproperties.h"
#include "designer/project/projectopen.h"
#include "designer/project/storagelog.h"
#include "tests/support/fifo.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kestrune;

namespace {

// What a reader made of the file at folder + "/" + name: its result and its log lines.
using Reader = QStringList (*)(const QString &folder, const QString &name);

QStringList readPagePicture(const QString &folder, const QString &name)
{
    PageProperties page;
    page.pageImage = name.mid(QStringLiteral("Picture/").size());
    StringListLog log;
    const QImage image = pageBackgroundImage(folder + QLatin1Char('/'), page, 16, 8, log);
    return log.lines << QStringLiteral("%1 x %2, corner %3")
                            .arg(image.width())
                            .arg(image.height())
                            .arg(image.isNull() ? QString() : image.pixelColor(0, 0).name());
}

QStringList readPageFile(const QString &folder, const QString &name)
{
    StringListLog log;
    bool ok = true;
    const QStringList lines = readPageCfgLines(0x12345678u, log, folder + QLatin1Char('/') + name, &ok);
    return log.lines << lines << QString::number(ok);
}

QStringList readFontInfo(const QString &folder, const QString &name)
{
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    const FontFileInfo info =
        fontInfoIn(folder + QLatin1Char('/') + name.left(slash + 1), {name.mid(slash + 1)}, 1);
    return {QString::number(info.fileSize), QString::number(info.width), QString::number(info.height)};
}

QStringList drawFontText(const QString &folder, const QString &name)
{
    int height = -1;
    const QImage text = renderFontText(100, 20, 0, QStringLiteral("A"), folder + QLatin1Char('/') + name, 0xFFFFFF,
                                       &height);
    return {QString::number(text.isNull()), QString::number(height)};
}

struct NamedReader {
    const char *what;
    const char *name;  // the file's name in the project folder
    Reader read;
};

const NamedReader readers[] = {
    {"page picture", "Picture/0001_f.png", readPagePicture},
    {"page file", "Plugin/Page0001.cfg", readPageFile},
    {"font file, its description", "FontBin/01_f.bin", readFontInfo},
    {"font file, a text drawn", "FontBin/01_f.bin", drawFontText},
};

}  // namespace

class TestNonRegularFiles : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetDesignerState(); }

    void fifoReadsAsMissing_data()
    {
        QTest::addColumn<int>("reader");
        for (int r = 0; r < int(std::size(readers)); ++r)
            QTest::addRow("%s", readers[r].what) << r;
    }

    void fifoReadsAsMissing()
    {
        QFETCH(int, reader);
        const QString name = QString::fromLatin1(readers[reader].name);
        const Reader read = readers[reader].read;
        QTemporaryDir project;
        const QString path = project.filePath(name);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        const QStringList missing = read(project.path(), name);

        QVERIFY(pelmora::test::makeFifo(path));
        QStringList seen;
        QVERIFY2(pelmora::test::returnsAtOnce(path, [&] { seen = read(project.path(), name); }),
                 "the read waited for a writer");
        QCOMPARE(seen, missing);
    }
};

QTEST_MAIN(TestNonRegularFiles)
#include "tst_nonregularfiles.moc"

// The rows of a page's multi-language text file: which lines are read, which line a name
// finds, the bytes that remove, replace and copy leave, files that cannot be written or
// read, and the row a copied widget gets.
#include "designer/project/languagerows.h"
#include "tests/support/fstree.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

using namespace kestrune;
using pelmora::test::readAll;
using pelmora::test::writeFixture;

namespace {

// The UTF-8 byte-order mark, put in front of fixtures to check that reads skip it and rewrites
// drop it.
const QByteArray byteOrderMark("\xEF\xBB\xBF");

// Encodes text as GBK, for files not written in UTF-8.
QByteArray gbk(const QString &text)
{
    return QTextCodec::codecForName("GBK")->fromUnicode(text);
}

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

enum class Operation { Remove, Replace, Copy };

// Runs the operation on path; a copy takes its source from a file "source.csv" beside it.
void apply(Operation op, const QString &row, const QString &path)
{
    switch (op) {
    case Operation::Remove:
        removeCsvRow(row, path);
        break;
    case Operation::Replace:
        replaceCsvRow(row, path);
        break;
    case Operation::Copy:
        // A copy ignores row and reads source.csv from the folder holding path.
        copyCsvFile(QFileInfo(path).dir().filePath(QStringLiteral("source.csv")), path);
        break;
    }
}

}  // namespace

// Registers Operation so it can be a QTest data column.
Q_DECLARE_METATYPE(Operation)

class TestLanguageRows : public QObject
{
    Q_OBJECT
private slots:
    void readsUsableLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        // The header starting with "Name" is not a row.
        QTest::newRow("header line ignored")
            << QByteArray("Name,WriteAddr,WordLength,defaultLanguage\nlabel_1,0x0010,20,*Hex:41\n")
            << QStringList{"label_1,0x0010,20,*Hex:41"};
        // A line's key is its text before the first comma. Only the first line with a given key is
        // kept, so the second label_3 is dropped.
        QTest::newRow("first of repeated names")
            << QByteArray("label_3,0x0010,4,*Hex:41\ntextroll_3,1,2,x\nlabel_3,0x0020,4,*Hex:42\n")
            << QStringList{"label_3,0x0010,4,*Hex:41", "textroll_3,1,2,x"};
        // Keys are compared whole, so label_1 is not taken as a repeat of label_10.
        QTest::newRow("label_1 and label_10 are two names")
            << QByteArray("label_10,a\nlabel_1,b\n") << QStringList{"label_10,a", "label_1,b"};
        QTest::newRow("CR LF, LF and a last line without break")
            << QByteArray("label_1,a\r\nlabel_2,b\nlabel_3,c") << QStringList{"label_1,a", "label_2,b", "label_3,c"};
        QTest::newRow("byte-order mark skipped")
            << byteOrderMark + "label_1,a\r\n" << QStringList{"label_1,a"};
        // Here only the textroll_ line is kept; the empty lines, the number_ line and the line
        // with a leading space are dropped.
        QTest::newRow("empty and foreign lines ignored")
            << QByteArray("\nnumber_1,1\n label_2,x\r\n\r\ntextroll_1,t\n") << QStringList{"textroll_1,t"};
        // A line without a comma has an empty key. label_1 takes that key, so the bare label_2
        // after it is dropped as a repeat, while label_2,x has its own key.
        QTest::newRow("lines without a comma share the empty key")
            << QByteArray("label_1\nlabel_2\nlabel_2,x\n") << QStringList{"label_1", "label_2,x"};
        QTest::newRow("UTF-8 text") << utf8("label_1,0x0010,20,你好\n") << QStringList{"label_1,0x0010,20,你好"};
        // A GBK file is decoded into the same strings as the UTF-8 case.
        QTest::newRow("GBK file") << gbk("label_1,0x0010,20,你好\r\ntextroll_2,0x0100,8,中文\r\n")
                                  << QStringList{"label_1,0x0010,20,你好", "textroll_2,0x0100,8,中文"};
        QTest::newRow("empty file") << QByteArray() << QStringList();
    }
    void readsUsableLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        // writeFixture returns the written file's path, which readCsvLines then reads.
        QCOMPARE(readCsvLines(writeFixture(dir.path(), "Page0001.csv", bytes)), lines);
    }

    void unreadableFileHasNoLines()
    {
        QTemporaryDir dir;
        QCOMPARE(readCsvLines(dir.filePath("Page0001.csv")), QStringList());
        // A folder at the path reads as no lines, just like a missing file.
        QCOMPARE(readCsvLines(dir.path()), QStringList());  // a folder
        QCOMPARE(findCsvRowByName("label_1", dir.filePath("Page0001.csv")), QString());
    }

    void findsRowByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("row");
        // The fixture has a header, label_10 before label_1, and two textroll_2 rows. A search
        // uses the same key rule as a read: exact text before the first comma, with the first
        // match winning.
        QTest::newRow("label_1, not label_10") << "label_1" << "label_1,0x0002,4,*Hex:31";
        QTest::newRow("label_10") << "label_10" << "label_10,0x0001,4,*Hex:3130";
        QTest::newRow("first of a repeated name") << "textroll_2" << "textroll_2,0x0100,8,a";
        QTest::newRow("no such widget") << "label_2" << "";
        QTest::newRow("a prefix of names is no name") << "label" << "";
        // The header line is not a row, so its name finds nothing.
        QTest::newRow("the header's name") << "Name" << "";
    }
    void findsRowByName()
    {
        QFETCH(QString, name);
        QFETCH(QString, row);
        QTemporaryDir dir;
        const QString path = writeFixture(dir.path(), "Page0001.csv",
                                          "Name,WriteAddr,WordLength,defaultLanguage\r\n"
                                          "label_10,0x0001,4,*Hex:3130\r\n"
                                          "label_1,0x0002,4,*Hex:31\r\n"
                                          "textroll_2,0x0100,8,a\r\n"
                                          "textroll_2,0x0200,8,b\r\n");
        QCOMPARE(findCsvRowByName(name, path), row);
    }

    void rewritesFile_data()
    {
        QTest::addColumn<Operation>("op");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        const auto remove = Operation::Remove;
        const auto replace = Operation::Replace;

        // A rewrite writes the kept lines with LF endings. Removing label_1 matches its key
        // exactly, so label_10 stays.
        QTest::newRow("remove label_1 keeps label_10")
            << remove << "label_1"
            << QByteArray("label_1,0x0010,20,*Hex:41\r\nlabel_10,0x0020,20,*Hex:42\r\ntextroll_1,1,2,*Hex:\r\n")
            << QByteArray("label_10,0x0020,20,*Hex:42\ntextroll_1,1,2,*Hex:\n");
        QTest::newRow("remove bare textroll_2 keeps textroll_20")
            << remove << "textroll_2" << QByteArray("textroll_20,a\ntextroll_2,b\nlabel_2,c\n")
            << QByteArray("textroll_20,a\nlabel_2,c\n");
        // Only the text before the first comma counts, so a whole row removes the line with that
        // name whatever its other fields hold.
        QTest::newRow("remove by a whole row") << remove << "label_1,0x0099,1,*Hex:"
                                               << QByteArray("label_1,x\nlabel_2,y\n") << QByteArray("label_2,y\n");
        // A trailing line break on the row is ignored when taking its name.
        QTest::newRow("remove by a row with a line break")
            << remove << "label_2\n" << QByteArray("label_1,x\nlabel_2,y\n") << QByteArray("label_1,x\n");
        // The rewrite keeps only the lines a read keeps. The header, the second label_3, the
        // number_ line and the empty line all go, even though label_9 itself is absent.
        QTest::newRow("remove drops repeated names, header and foreign lines")
            << remove << "label_9" << QByteArray("Name,WriteAddr\nlabel_3,a\nnumber_1,1\nlabel_3,b\n\n")
            << QByteArray("label_3,a\n");
        // The bare label_1 has the empty key, not label_1, so it survives while label_1,3 is
        // removed.
        QTest::newRow("remove keeps a line without a comma")
            << remove << "label_1" << QByteArray("label_1\nlabel_1,3\n") << QByteArray("label_1\n");
        // A GBK file is rewritten in UTF-8.
        QTest::newRow("remove from a GBK file writes UTF-8")
            << remove << "label_2" << gbk("label_1,0x0010,20,你好\nlabel_2,0x0020,20,再见\n")
            << utf8("label_1,0x0010,20,你好\n");
        // An empty file stays empty.
        QTest::newRow("remove from an empty file") << remove << "label_1" << QByteArray() << QByteArray();

        // A replace puts the row where the line with the same name was, keeping the order.
        QTest::newRow("replace in the middle")
            << replace << "label_2,0x0020,4,*Hex:5A" << QByteArray("label_1,a\r\nlabel_2,b\r\nlabel_3,c\r\n")
            << QByteArray("label_1,a\nlabel_2,0x0020,4,*Hex:5A\nlabel_3,c\n");
        QTest::newRow("replace in the middle by a row with a line break")
            << replace << "label_2,,,*Hex:5A\n" << QByteArray("label_1,a\nlabel_2,b\nlabel_3,c\n")
            << QByteArray("label_1,a\nlabel_2,,,*Hex:5A\nlabel_3,c\n");
        QTest::newRow("replace in the middle by a row with CR LF")
            << replace << "label_2,z\r\n" << QByteArray("label_1,a\nlabel_2,b\nlabel_3,c\n")
            << QByteArray("label_1,a\nlabel_2,z\nlabel_3,c\n");
        QTest::newRow("replace label_1 keeps label_10")
            << replace << "label_1,z" << QByteArray("label_10,a\nlabel_1,b\n") << QByteArray("label_10,a\nlabel_1,z\n");
        // A name not in the file is appended at the end, with no line break added.
        QTest::newRow("append label_7 without a line break")
            << replace << "label_7,0x0070,4,*Hex:37" << QByteArray("label_1,a\nlabel_2,b\n")
            << QByteArray("label_1,a\nlabel_2,b\nlabel_7,0x0070,4,*Hex:37");
        QTest::newRow("append a row with its line break")
            << replace << "label_7,,,x\n" << QByteArray("label_1,a\n") << QByteArray("label_1,a\nlabel_7,,,x\n");
        // A CR LF at the end of the row is written as LF.
        QTest::newRow("append a row with CR LF")
            << replace << "label_7,,,x\r\n" << QByteArray("label_1,a\n") << QByteArray("label_1,a\nlabel_7,,,x\n");
        // The next rewrite ends the unterminated last line with LF.
        QTest::newRow("appended last line ended by a later rewrite")
            << replace << "label_1,z" << QByteArray("label_1,a\nlabel_7,0x0070,4,*Hex:37")
            << QByteArray("label_1,z\nlabel_7,0x0070,4,*Hex:37\n");
        // The first line of a repeated name is replaced and the later ones are dropped.
        QTest::newRow("replace the first of repeated names")
            << replace << "label_3,z" << QByteArray("label_3,a\nlabel_4,b\nlabel_3,c\n")
            << QByteArray("label_3,z\nlabel_4,b\n");
        // Into an empty file the row alone is written, without a line break.
        QTest::newRow("replace into an empty file") << replace << "label_7,x" << QByteArray() << QByteArray("label_7,x");
        QTest::newRow("replace in a GBK file writes UTF-8")
            << replace << QString("label_1,0x0010,20,新") << gbk("label_1,0x0010,20,旧\nlabel_2,0x0020,20,中\n")
            << utf8("label_1,0x0010,20,新\nlabel_2,0x0020,20,中\n");
    }
    void rewritesFile()
    {
        QFETCH(Operation, op);
        QFETCH(QString, row);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = writeFixture(dir.path(), "Page0001.csv", before);
        apply(op, row, path);
        // Raw bytes are compared, so line endings and a byte-order mark count.
        QCOMPARE(readAll(path), after);
    }

    // A file the editor wrote with a byte-order mark loses it in a rewrite and reads the same.
    void byteOrderMarkIsLost_data()
    {
        QTest::addColumn<Operation>("op");
        QTest::newRow("remove") << Operation::Remove;
        QTest::newRow("replace") << Operation::Replace;
        QTest::newRow("copy") << Operation::Copy;
    }
    void byteOrderMarkIsLost()
    {
        QFETCH(Operation, op);
        QTemporaryDir dir;
        const QByteArray lines = utf8("label_1,0x0010,20,*Hex:41\r\ntextroll_1,0x0100,8,中\r\n");
        writeFixture(dir.path(), "source.csv", byteOrderMark + lines);
        const QString path = writeFixture(dir.path(), "Page0001.csv", byteOrderMark + lines);
        const QStringList read = readCsvLines(path);
        // Both lines are read despite the mark and kept to compare against after the rewrite.
        QCOMPARE(read.size(), 2);
        // A row of a name the file does not hold: removing it changes no line, and a
        // replace appends it, to be removed again.
        apply(op, QStringLiteral("label_9,0x0090,4,*Hex:\n"), path);
        // The replace appended label_9, so it is removed again to bring the lines back to what was
        // read before.
        if (op == Operation::Replace)
            removeCsvRow(QStringLiteral("label_9"), path);
        // The rewritten file starts without the mark yet reads back the same lines.
        QVERIFY(!readAll(path).startsWith(byteOrderMark));
        QCOMPARE(readCsvLines(path), read);
    }

    void missingFileIsCreated_data()
    {
        QTest::addColumn<Operation>("op");
        QTest::addColumn<QByteArray>("after");
        // Removing from a missing file creates it empty; a replace creates it holding just the
        // row, with no line break.
        QTest::newRow("remove: empty") << Operation::Remove << QByteArray();
        QTest::newRow("replace: the row alone") << Operation::Replace << QByteArray("label_1,0x0010,4,*Hex:41");
    }
    void missingFileIsCreated()
    {
        QFETCH(Operation, op);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath("Page0002.csv");
        apply(op, QStringLiteral("label_1,0x0010,4,*Hex:41"), path);
        QVERIFY(QFile::exists(path));
        QCOMPARE(readAll(path), after);
        // Without its folder nothing is written.
        const QString lost = dir.filePath("MultiLanguage/Page0002.csv");
        // The MultiLanguage folder does not exist, so the operation writes no file and creates no
        // folder.
        apply(op, QStringLiteral("label_1,0x0010,4,*Hex:41"), lost);
        QVERIFY(!QFile::exists(lost));
        QVERIFY(!QFileInfo::exists(dir.filePath("MultiLanguage")));
    }

    void copiesUsableLines_data()
    {
        QTest::addColumn<bool>("sourceExists");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<QByteArray>("after");  // the target's bytes; "missing" when there is none
        const QByteArray old("label_5,old\n");
        // A copy writes the source's usable lines with LF and ends the last line. It drops the
        // mark, the header and the repeated name, and replaces the target's old line.
        QTest::newRow("usable lines, LF, no mark")
            << true << byteOrderMark + "Name,WriteAddr\r\nlabel_1,a\r\nlabel_1,b\r\ntextroll_1,c" << true
            << QByteArray("label_1,a\ntextroll_1,c\n");
        // A missing target is created from the source.
        QTest::newRow("into a missing target") << true << QByteArray("label_1,a\n") << false << QByteArray("label_1,a\n");
        QTest::newRow("GBK source gives UTF-8") << true << gbk("label_1,0x0010,20,你好\n") << true
                                                << utf8("label_1,0x0010,20,你好\n");
        // An empty source leaves the target empty.
        QTest::newRow("empty source empties the target") << true << QByteArray() << true << QByteArray();
        // A missing source leaves an existing target alone and creates none where there was none.
        QTest::newRow("missing source leaves the target") << false << QByteArray() << true << old;
        QTest::newRow("missing source makes no target") << false << QByteArray() << false << QByteArray("missing");
    }
    void copiesUsableLines()
    {
        QFETCH(bool, sourceExists);
        QFETCH(QByteArray, source);
        QFETCH(bool, targetExists);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        if (sourceExists)
            writeFixture(dir.path(), "source.csv", source);
        const QString target = dir.filePath("Page0003.csv");
        if (targetExists)
            writeFixture(dir.path(), "Page0003.csv", "label_5,old\n");
        copyCsvFile(dir.filePath("source.csv"), target);
        QCOMPARE(QFile::exists(target) ? readAll(target) : QByteArray("missing"), after);
    }

    // A target that cannot be replaced, a table that exists but cannot be read, and a copy
    // whose source cannot be read all leave the target's bytes as they were.
    void blockedFileIsLeftAsItWas_data()
    {
        QTest::addColumn<Operation>("op");
        QTest::addColumn<QString>("blockedFile");
        QTest::addColumn<QString>("block");
        const QString target("Page0001.csv");
        const QVector<QPair<Operation, const char *>> ops{
            {Operation::Remove, "remove"}, {Operation::Replace, "replace"}, {Operation::Copy, "copy"}};
        // Each of the three operations meets a read-only target and a folder in the target's
        // place.
        for (const auto &op : ops) {
            for (const char *block : {"read-only", "folder"})
                QTest::addRow("%s, %s target", op.second, block) << op.first << target << QString(block);
        }
        QTest::newRow("remove, unreadable target") << Operation::Remove << target << "unreadable";
        QTest::newRow("replace, unreadable target") << Operation::Replace << target << "unreadable";
        QTest::newRow("copy, unreadable source") << Operation::Copy << "source.csv" << "unreadable";
        QTest::newRow("remove, oversized target") << Operation::Remove << target << "oversized";
        QTest::newRow("replace, oversized target") << Operation::Replace << target << "oversized";
        QTest::newRow("copy, oversized source") << Operation::Copy << "source.csv" << "oversized";
    }
    void blockedFileIsLeftAsItWas()
    {
        QFETCH(Operation, op);
        QFETCH(QString, blockedFile);
        QFETCH(QString, block);
        QTemporaryDir dir;
        writeFixture(dir.path(), "source.csv", "label_1,new\n");
        const QString path = dir.filePath("Page0001.csv");
        const QString blockedPath = dir.filePath(blockedFile);
        // With a folder where the file should be, each operation must leave it a folder.
        if (block == "folder") {
            QVERIFY(QDir(dir.path()).mkdir(blockedFile));
            apply(op, QStringLiteral("label_1,z"), path);
            QVERIFY(QFileInfo(path).isDir());
            return;
        }
        const QByteArray old("label_1,old\r\nlabel_2,x\r\n");
        writeFixture(dir.path(), "Page0001.csv", old);
        if (block == "oversized") {
            // Zero bytes past the rows, cheap as the file is sparse.
            QVERIFY(QFile::resize(blockedPath, maxLanguageFileBytes + 1));
            // The size is taken before and the first bytes after, to show the operation wrote
            // nothing.
            const qint64 size = QFileInfo(path).size();
            apply(op, QStringLiteral("label_1,z"), path);
            QCOMPARE(QFileInfo(path).size(), size);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.read(old.size()), old);
            return;
        }
        const bool readOnly = block == "read-only";
        // Read-only keeps only the owner read bit; unreadable keeps only the owner write bit.
        QVERIFY(QFile::setPermissions(blockedPath, readOnly ? QFile::ReadOwner : QFile::WriteOwner));
        // A process with rights over every file is not stopped by these bits, so the operation
        // runs only when the bit actually blocks.
        const bool blocked = readOnly ? !QFileInfo(blockedPath).isWritable() : !QFileInfo(blockedPath).isReadable();
        if (blocked)
            apply(op, QStringLiteral("label_1,z"), path);
        // Full rights are restored before any check, so readAll below can read the file and the
        // temporary folder can be removed.
        QFile::setPermissions(blockedPath, QFile::ReadOwner | QFile::WriteOwner);
        if (!blocked)
            QSKIP("running with permission to read and write any file (root)");
        QCOMPARE(readAll(path), old);
    }

    void copiedRow_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("row");
        // The copied row is the new name, two empty fields and every field from the fourth on,
        // ending in "\n".
        QTest::newRow("texts from the fourth field")
            << "label_4,0x0010,20,Hello,你好" << "label_9" << "label_9,,,Hello,你好\n";
        QTest::newRow("empty fields kept") << "textroll_1,0x0100,8,*Hex:,,*Hex:41," << "textroll_3"
                                           << "textroll_3,,,*Hex:,,*Hex:41,\n";
        // With three fields or fewer, the row is the name followed by three commas.
        QTest::newRow("three fields") << "label_4,0x0010,20" << "label_9" << "label_9,,,\n";
        QTest::newRow("name alone") << "label_4" << "label_9" << "label_9,,,\n";
        // The source's line break is dropped before the row's own "\n" is added.
        QTest::newRow("source with a line break") << "label_4,1,2,a\r\n" << "label_5" << "label_5,,,a\n";
    }
    void copiedRow()
    {
        QFETCH(QString, source);
        QFETCH(QString, name);
        QFETCH(QString, row);
        QCOMPARE(copiedLanguageRow(source, name), row);
    }

    // Two widgets pasted one after the other: each copied row comes on a line of its own.
    void pastedRowsFollowEachOther()
    {
        QTemporaryDir dir;
        // The file ends without a line break.
        const QString path = writeFixture(dir.path(), "Page0001.csv", utf8("label_4,0x0010,20,Hello,你好"));
        // Each paste copies label_4's row under a new name. The third paste finds label_9 already
        // present and replaces it in place, so it is not added twice.
        for (const QString &name : {QStringLiteral("label_9"), QStringLiteral("label_10"), QStringLiteral("label_9")})
            replaceCsvRow(copiedLanguageRow(findCsvRowByName("label_4", path), name), path);
        // The first append ends the unterminated label_4 line, and each copied row brings its own
        // "\n".
        QCOMPARE(readAll(path), utf8("label_4,0x0010,20,Hello,你好\nlabel_9,,,Hello,你好\nlabel_10,,,Hello,你好\n"));
    }
};

QTEST_GUILESS_MAIN(TestLanguageRows)
#include "tst_languagerows.moc"

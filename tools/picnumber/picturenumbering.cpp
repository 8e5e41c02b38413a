#include "tools/picnumber/picturenumbering.h"

#include "shared/fileio.h"
#include "shared/pathparts.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

namespace cadrith {

namespace {
const QStringList &pictureFilters()
{
    static const QStringList filters{QStringLiteral("*.jpeg"), QStringLiteral("*.jpg"), QStringLiteral("*.png"),
                                     QStringLiteral("*.bmp")};
    return filters;
}
}  // namespace

LeadingNumber leadingNumberOf(const QString &name)
{
    LeadingNumber result;
    const QByteArray latin = name.left(5).toLatin1();
    qint64 value = 0;
    for (char ch : latin) {
        if (ch == '_')
            break;
        if (ch >= '0' && ch <= '9') {
            value = value * 10 + (ch - '0');
            ++result.count;
        }
    }
    if (result.count > 0)
        result.value = int(value);
    return result;
}

QString paddedNumberText(qint64 value, int width)
{
    QString text = QString::number(value);
    if (text.size() < width)
        text.prepend(QString(width - text.size(), QLatin1Char('0')));
    return text;
}

int numberWidthFor(int entryCount)
{
    return entryCount <= 9999 ? 4 : 5;
}

int startNumberOf(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

QString nameWithCheckedCommas(const QString &name)
{
    QString result = name;
    result.replace(QLatin1Char(','), QLatin1Char('_'));
    result.replace(QChar(0xFF0C), QLatin1Char('_'));
    return result;
}

QString newPictureName(const QString &name, int row, int entryCount, const NumberingOptions &options)
{
    QString newName = options.checkName ? nameWithCheckedCommas(name) : name;
    if (options.numbering) {
        const qint64 target = qint64(options.startNumber) + row;
        const LeadingNumber leading = leadingNumberOf(name);
        const bool numbered = leading.count == 4 || leading.count == 5;
        if (!(numbered && leading.value == target))
            newName = paddedNumberText(target, numberWidthFor(entryCount)) + QLatin1Char('_') + newName;
    }
    return newName;
}

void sortNaturally(QStringList &names)
{
    // The C locale has no collation of its own (Qt then compares code points and
    // ignores numeric mode), so it collates as English does.
    const QLocale locale = QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    QCollator collator{locale};
    collator.setNumericMode(true);
    std::stable_sort(names.begin(), names.end(),
                     [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
}

QStringList listPictureFolder(const QString &folder)
{
    QDir dir(folder);
    QStringList names = dir.entryList(pictureFilters(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot
                                                            | QDir::NoSymLinks);
    sortNaturally(names);
    return names;
}

QStringList listPictureTree(const QString &folder)
{
    QStringList names;
    QDirIterator it(folder, pictureFilters(), QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    const QString root = QDir(folder).absolutePath() + QLatin1Char('/');
    while (it.hasNext()) {
        const QString path = QFileInfo(it.next()).absoluteFilePath();
        if (path.startsWith(root))
            names << path.mid(root.size());
    }
    return names;
}

NumberingRun numberPictures(const QString &folder, const QStringList &names, const NumberingOptions &options,
                            const std::function<void(int, int, const QString &)> &onEntry)
{
    NumberingRun run;
    const int n = names.size();
    for (int i = 0; i < n; ++i) {
        const QString &name = names[i];
        const QString newName = newPictureName(name, i, n, options);
        // An entry reached through a symbolic link since the listing (at itself or at a
        // sub-folder on its way) is neither looked at nor renamed: the refusal is its line.
        QString refusal;
        const bool refused = pelmora::pathInsideFolderOrRefuse(folder, name, &refusal).isEmpty();
        const QFileInfo info(folder + name);
        QString line;
        if (refused) {
            line = refusal;
        } else if (!info.exists() && !info.isSymLink()) {
            line = name + QStringLiteral(" is nonexistent");
        } else if (newName == name) {
            line = name + QStringLiteral("...");
        } else if (!info.isFile() || info.isSymLink() || name.contains(QLatin1Char('/'))) {
            line = name + QStringLiteral(" is not a picture file of the folder, not renamed");
        } else if (pelmora::somethingAt(folder + newName)
                   || !pelmora::renameNoReplace(folder + name, folder + newName)) {
            // Nothing at the new name is replaced: the first test (lstat) keeps a link of that
            // name too, a dangling one included, and the rename itself refuses whatever
            // stands there by then; it never copies, so no link is written through.
            line = name + QStringLiteral(" -> ") + newName + QStringLiteral(" failed");
        } else {
            ++run.renamed;
            line = name + QStringLiteral(" -> ") + newName;
        }
        run.log << line;
        if (onEntry)
            onEntry(i, int(qint64(i + 1) * 100 / n), line);
    }
    return run;
}

}  // namespace cadrith

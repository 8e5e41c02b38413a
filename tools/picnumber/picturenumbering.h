#pragma once
// Listing a picture folder and giving its pictures checked and numbered names.
// The designer takes a picture's number from the first digits of its name, so the
// names made here are what ties a picture to its number in a project.

#include <QString>
#include <QStringList>
#include <functional>

namespace cadrith {

// The digits among the first five characters of a name, up to its first "_".
struct LeadingNumber {
    int count = 0;    // digits collected, 0..5
    int value = -1;   // their decimal value; -1 when there is none
};

LeadingNumber leadingNumberOf(const QString &name);
// Decimal text of value, left-filled with "0" to width characters (never shortened).
QString paddedNumberText(qint64 value, int width);
// 4 digits for lists of up to 9,999 entries, 5 for longer ones.
int numberWidthFor(int entryCount);
// The "Start number" field as a 32-bit signed decimal; 0 when it is none.
int startNumberOf(const QString &text);
// Every "," and full-width comma becomes "_".
QString nameWithCheckedCommas(const QString &name);

struct NumberingOptions {
    bool checkName = true;
    bool numbering = true;
    int startNumber = 0;
};

// The name the entry in list row `row` of `entryCount` entries gets; the name itself
// when nothing changes.
QString newPictureName(const QString &name, int row, int entryCount, const NumberingOptions &options);

// The pictures (*.jpeg, *.jpg, *.png, *.bmp) directly in folder, files and folders
// alike, in natural order (runs of digits compare by value).
QStringList listPictureFolder(const QString &folder);
// The picture files in folder and its sub-folders, as paths relative to folder, in
// the order the walk meets them.
QStringList listPictureTree(const QString &folder);
void sortNaturally(QStringList &names);

struct NumberingRun {
    QStringList log;
    int renamed = 0;
};

// Renames the listed entries of folder (a path ending with "/") in list order.
// onEntry(row, percent, logLine) is called after each entry. Only plain files lying
// directly in the folder are renamed; a rename that fails is logged and not counted.
// An entry reached through a symbolic link below folder (pelmora::pathInsideFolderOrRefuse)
// is not renamed: its line is the refusal.
// A rename never replaces anything standing at the new name, a symbolic link (a dangling
// one too) included, and never copies (pelmora::renameNoReplace).
NumberingRun numberPictures(const QString &folder, const QStringList &names, const NumberingOptions &options,
                            const std::function<void(int row, int percent, const QString &line)> &onEntry = {});

}  // namespace cadrith

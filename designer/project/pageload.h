#pragma once
// Reading a page file (or design snapshot) for the editor, and the refresh of a
// static-text label from the project's constant texts as the page comes in.

#include <QString>
#include <QStringList>

namespace kestrune {

class ProjectSession;

struct PageRead {
    enum Status {
        Read,        // the file's records
        Missing,     // no file: the page is empty
        Illegal,     // packed under another key or damaged: the page is empty
        Unreadable,  // a file that cannot be read: the editor keeps what it has
    };
    Status status = Unreadable;
    QStringList lines;
    // True when the editor's lines are to be replaced by lines.
    bool replacesPage() const { return status != Unreadable; }
};

// checkPackedTextFile of the path under the session's stamp, logged as logPrefix + the
// result; 2 (packed, but not under this key or damaged) also shows "This is illegal uiprj".
int checkPackedOrWarn(ProjectSession &session, const QString &path, const QString &logPrefix);

// Reads a page for the editor: logs "cfg crc_ok = " and the check; "This is illegal uiprj"
// for a packed file that does not read under the key; "Can't open this file: " + path in
// the log for a missing or unreadable file. A page without its file is an empty page, so
// that the lines of the page shown before never land in it. A symbolic link at the file's
// name (projectFileToRead) is a missing file: nothing is read, "Not read: " + the refusal
// goes to the log.
PageRead readPageForEditor(ProjectSession &session, const QString &path);

// The line of a static-text label whose constant number is not 0, rebuilt with what it
// takes from its row of the constant table at constantTextPath (findConstantText and
// label_takeConstantText: the row's text, colour, font and number and the size and
// encoding of that font; an empty text without a row), as the label kind refreshes it.
// Any label line comes back rebuilt; other lines come back as they are.
QString refreshStaticLabelLine(const QString &line, const QString &constantTextPath);

}  // namespace kestrune

/*
 * Reads a page file for the editor and refreshes static-text label lines from the constant table.
 * readPageForEditor checks in a fixed order and sets the PageRead status from the first failure: a
 * refused symbolic link, a file packed under another key, a missing file, and finally a failed
 * read. checkPackedOrWarn is the shared step that logs the packed check and shows the warning for
 * result 2.
 */
#include "designer/project/pageload.h"

#include "designer/common/csvreaders.h"
#include "designer/common/messages.h"
#include "designer/common/paths.h"
#include "designer/project/packedtextfile.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectsession.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/label/labeltexts.h"

#include <QFileInfo>

namespace kestrune {

int checkPackedOrWarn(ProjectSession &session, const QString &path, const QString &logPrefix)
{
    const int check = checkPackedTextFile(session.projectStamp, path);
    session.log().append(logPrefix + QString::number(check));
    if (check == 2)
        showMessage(QObject::tr("This is illegal uiprj"), QObject::tr("Warning"));
    return check;
}

PageRead readPageForEditor(ProjectSession &session, const QString &path)
{
    PageRead result;
    // A symbolic link at the page file's name is never read through: the page is missing.
    QString refusal;
    if (!path.isEmpty() && projectFileToRead(path, &refusal).isEmpty()) {
        session.log().append(QStringLiteral("Not read: ") + refusal);
        result.status = PageRead::Missing;
        return result;
    }
    // The packed check runs before the file test, so a missing file reaches it and only its log
    // line results.
    if (checkPackedOrWarn(session, path, QStringLiteral("cfg crc_ok = ")) == 2) {
        result.status = PageRead::Illegal;
        return result;
    }
    if (!QFileInfo(path).isFile()) {
        session.log().append(QStringLiteral("Can't open this file: ") + path);
        result.status = PageRead::Missing;
        return result;
    }
    bool ok = false;
    result.lines = readPageCfgLines(session, path, &ok);
    // A failed read keeps the default status Unreadable, so replacesPage gives false and the
    // editor keeps its lines.
    if (!ok) {
        result.lines.clear();
        return result;
    }
    result.status = PageRead::Read;
    return result;
}

QString refreshStaticLabelLine(const QString &line, const QString &constantTextPath)
{
    // Lines of other kinds, and label lines beginning "label_Show", come back untouched. Every
    // other label line is parsed and rebuilt, whether or not its text is taken from the constant
    // table.
    if (kindOf(line, kindTestOrder()).kind != &labelKind || line.startsWith(QLatin1String("label_Show")))
        return line;
    LabelRecord record;
    label_fromCfgLine(record, line);
    if (record.staticText == 1 && record.Constant_Num != 0)
        label_takeConstantText(record, findConstantText(constantTextPath, record.Constant_Num));
    QString rebuilt;
    label_toCfgLine(rebuilt, record);
    return rebuilt;
}

}  // namespace kestrune

#include "designer/project/pageload.h"

#include "designer/common/csvreaders.h"
#include "designer/common/messages.h"
#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "designer/project/packedtextfile.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectsession.h"
#include "designer/kinds/label/label.h"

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
    if (!ok) {
        result.lines.clear();
        return result;
    }
    result.status = PageRead::Read;
    return result;
}

QString refreshStaticLabelLine(const QString &line, const QString &constantTextPath)
{
    if (kindOf(line, kindTestOrder()).kind != &labelKind || line.startsWith(QLatin1String("label_Show")))
        return line;
    LabelRecord record;
    label_fromCfgLine(record, line);
    if (record.staticText == 1 && record.Constant_Num != 0) {
        QStringList row;
        for (const QString &entry : readListFileLines(constantTextPath)) {
            const QStringList fields = csvFields(entry);
            if (csvFieldNumber(fields.value(0)) == record.Constant_Num && fields.value(0).trimmed() != QString()) {
                row = fields;
                break;
            }
        }
        if (row.size() >= 4) {
            const int fontId = csvFieldNumber(row[2]);
            const FontFileInfo font = fontInfoById(fontId);
            if (fontId >= 0 && fontId <= 99 && font.width > 0 && font.height > 0) {
                record.defaultText = hexToUtf8Text(row[3]);
                record.fontColor = quint32(parseHexField(row[1]));
                record.fontID = quint8(fontId);
                record.fontWidth = quint16(font.width);
                record.fontHeight = quint16(font.height);
                record.encoding = font.encoding;
            }
        }
    }
    QString rebuilt;
    label_toCfgLine(rebuilt, record);
    return rebuilt;
}

}  // namespace kestrune

#include "designer/kinds/label/labeltexts.h"

#include "designer/common/csvreaders.h"
#include "designer/common/designerstate.h"
#include "designer/common/valuetext.h"

namespace kestrune {

ConstantTextEntry label_constantTextsOf(const QString &number)
{
    ConstantTextEntry entry;
    const QStringList lines = readListFileLines(projectDir + QStringLiteral("Constant_text.csv"));
    for (const QString &line : lines) {
        const QStringList fields = csvFields(line);
        if (fields.at(0) != number)
            continue;
        entry.found = true;
        entry.text = hexToUtf8Text(fields.value(1));
        entry.colour = quint32(parseHexField(fields.value(2)));
        entry.fontId = quint8(csvFieldNumber(fields.value(3)));
        entry.number = quint16(csvFieldNumber(fields.at(0)));
    }
    return entry;
}

}  // namespace kestrune

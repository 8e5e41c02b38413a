/*
 * Parses the list dialog's answer into widget key, table row and value, and finds the last page
 * line of a named widget.
 */
#include "designer/project/dialoganswers.h"

#include "designer/common/valuetext.h"

namespace kestrune {

DialogListAnswer parseDialogListAnswer(const QString &answer)
{
    DialogListAnswer a;
    const int colon = answer.indexOf(QLatin1Char(':'));
    // Without a colon the default struct comes back with an empty key, which means no answer.
    if (colon < 0)
        return a;
    const QString head = answer.left(colon);
    const int dash = head.indexOf(QLatin1Char('-'));
    a.key = dash >= 0 ? head.left(dash) : head;
    if (a.key.isEmpty())
        return a;
    a.value = answer.mid(colon + 1);
    a.row = parseDecField(dash >= 0 ? head.mid(dash) : head) + 6;
    return a;
}

int lastWidgetLine(const QStringList &lines, const QString &name)
{
    // The colon keeps "label_1" from matching "label_10:" lines, and searching from the end
    // returns the last match.
    const QString prefix = name + QLatin1Char(':');
    for (int i = lines.size() - 1; i >= 0; --i)
        if (lines.at(i).startsWith(prefix))
            return i;
    return -1;
}

}  // namespace kestrune

#include "designer/dialogs/cataloguetranslator.h"

#include <cstring>

namespace kestrune {

QString CatalogueTranslator::translate(const char *context, const char *sourceText, const char *disambiguation,
                                       int n) const
{
    const QString found = QTranslator::translate(context, sourceText, disambiguation, n);
    if (!found.isEmpty() || !context)
        return found;
    const char *bare = std::strrchr(context, ':');
    if (!bare || bare == context || bare[-1] != ':')
        return found;
    return QTranslator::translate(bare + 1, sourceText, disambiguation, n);
}

}  // namespace kestrune

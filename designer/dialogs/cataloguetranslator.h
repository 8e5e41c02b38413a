#pragma once
// The translator that the language switch installs: it serves the texts of the designer's
// classes under their own class names.

#include <QTranslator>

namespace kestrune {

// The designer's classes live in the namespace kestrune, so tr() asks for contexts such as
// "kestrune::DialogModbus", while the catalogues (and the forms) key their texts by the bare
// class name "DialogModbus". A context that the catalogue does not hold is looked up again
// without its namespace.
class CatalogueTranslator : public QTranslator
{
    Q_OBJECT
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
};

}  // namespace kestrune

#include "designer/dialogs/cataloguetranslator.h"

#include "shared/fileio.h"
#include "shared/pathparts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <cstring>

namespace kestrune {

namespace {

// A catalogue larger than this is no catalogue of ours or Qt's.
constexpr qint64 kMaxCatalogueBytes = 64 * 1024 * 1024;

// Loads the catalogue in the file at path into translator, reading the bytes into *bytes,
// where the translator reads them from. QTranslator::load(fileName) would first try
// fileName + ".qm", and for a missing file names cut short at "_" and "."; this reads
// the file of that name and no other.
bool loadCatalogueFile(QTranslator &translator, const QString &path, QByteArray *bytes)
{
    if (!pelmora::readWholeFile(path, bytes, kMaxCatalogueBytes))
        return false;
    if (translator.load(reinterpret_cast<const uchar *>(bytes->constData()), bytes->size(),
                        pelmora::pathDirectory(path)))
        return true;
    bytes->clear();
    return false;
}

}  // namespace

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

LanguageCatalogues::~LanguageCatalogues()
{
    removeInstalled();
}

void LanguageCatalogues::removeInstalled()
{
    if (m_designer)
        QCoreApplication::removeTranslator(m_designer.get());
    if (m_qt)
        QCoreApplication::removeTranslator(m_qt.get());
    m_designer.reset();
    m_qt.reset();
    m_designerBytes.clear();
    m_qtBytes.clear();
}

QString LanguageCatalogues::designerCatalogueName(int languageIndex)
{
    return languageIndex == 1 ? QStringLiteral("Translate_CN.qm") : QStringLiteral("Translate_EN.qm");
}

QString LanguageCatalogues::qtChineseCataloguePath()
{
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm");
}

LanguageCatalogues::Result LanguageCatalogues::switchTo(int languageIndex, const QString &programDir)
{
    removeInstalled();
    Result result;
    // Qt's first: the translator installed last is asked first, so the designer's own
    // texts win wherever both catalogues hold one.
    if (languageIndex == 1) {
        auto qt = std::make_unique<QTranslator>();
        if (loadCatalogueFile(*qt, qtChineseCataloguePath(), &m_qtBytes)) {
            QCoreApplication::installTranslator(qt.get());
            m_qt = std::move(qt);
            result.qtLoaded = true;
        }
    }
    auto designer = std::make_unique<CatalogueTranslator>();
    if (loadCatalogueFile(*designer, programDir + QLatin1Char('/') + designerCatalogueName(languageIndex),
                          &m_designerBytes)) {
        QCoreApplication::installTranslator(designer.get());
        m_designer = std::move(designer);
        result.designerLoaded = true;
    }
    return result;
}

}  // namespace kestrune

#pragma once
// The catalogues that the language switch installs: the designer's own, served under the
// designer's class names, and in Chinese Qt's own catalogue, which names the standard
// buttons of the message boxes ("是(&Y)" for "&Yes").

#include <QTranslator>

#include <memory>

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

// The translators installed for the language in force. switchTo() takes out what an
// earlier call installed and installs the new language's catalogues; the destructor takes
// them out.
class LanguageCatalogues
{
public:
    LanguageCatalogues() = default;
    ~LanguageCatalogues();
    LanguageCatalogues(const LanguageCatalogues &) = delete;
    LanguageCatalogues &operator=(const LanguageCatalogues &) = delete;

    struct Result {
        bool designerLoaded = false;  // the designer's catalogue was found and installed
        bool qtLoaded = false;        // Qt's catalogue was found and installed (Chinese only)
    };
    // Language index 1: Translate_CN.qm from programDir and qtbase_zh_CN.qm from Qt's
    // translations folder (QLibraryInfo::TranslationsPath); any other index:
    // Translate_EN.qm alone, so Qt's own English texts come back. Each catalogue is read
    // from the file of its own name only; a missing one is not loaded, nor is one that is
    // no regular file (a FIFO or a device there reads as missing, without waiting).
    Result switchTo(int languageIndex, const QString &programDir);

    static QString designerCatalogueName(int languageIndex);
    // The path of Qt's Chinese catalogue.
    static QString qtChineseCataloguePath();

private:
    void removeInstalled();

    // The bytes each installed translator reads: a catalogue loaded from memory is read where
    // it lies, so its bytes live as long as the translator.
    QByteArray m_designerBytes;
    QByteArray m_qtBytes;
    std::unique_ptr<CatalogueTranslator> m_designer;
    std::unique_ptr<QTranslator> m_qt;
};

}  // namespace kestrune

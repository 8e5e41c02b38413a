#pragma once
// A small project in a temporary folder for the build tests: pages of label and number
// lines, a font made by the font maker's library, and a build that records its messages.

#include "designer/flash/flashbuild.h"
#include "designer/project/projectsession.h"
#include "tests/support/scripteddialogs.h"

#include <QTemporaryDir>

namespace buildtest {

struct LabelFields {
    int slot;
    int x, y, w, h;
    int writeAddr;
    int wordLength = 10;
    int fontId = 0;
    QString text;
    quint16 overlay = 0xFFFF;
    int multiLanguage = 0;
    quint32 colour = 0x000000;
};
QString labelLine(const LabelFields &fields);
QString numberLine(int slot, int x, int y, int writeAddr, quint16 overlay = 0xFFFF, quint32 colour = 0x000000);
QString pageHeaderLine(const QString &id4);

// The whole content of a file (empty when it cannot be read).
QByteArray fileBytes(const QString &path);

// The bytes of a 16-pixel ASCII font made by the font maker.
QByteArray asciiFont();

struct Project {
    Project();
    QTemporaryDir dir;
    QTemporaryDir programs;
    kestrune::ProjectSession session;
    kestrune::StringListLog pane;
    QStringList messages;  // "title|text" of every message the build showed
    // Parts that every build of options() makes otherwise than the builder table says.
    QMap<pelmora::flash::PartSlot, kestrune::PartReplacement> replacedParts;

    void setPages(const QStringList &id4s);
    void writePage(const QString &id4, const QStringList &lines);
    void writeFont(int id, const QByteArray &bytes);
    kestrune::BuildOptions options() const;
    kestrune::BuildResult build(const kestrune::BuildOptions &options);
    kestrune::BuildResult build() { return build(options()); }
    QByteArray image() const;
    QString path(const QString &relative) const { return dir.path() + QLatin1Char('/') + relative; }
    QString handOverFile() const;
};

}  // namespace buildtest

#pragma once
// Two canvas columns of the kind table (each descriptor's focus columns), as one row per
// kind in the order in which a page line is tested against the prefixes: how a widget looks when a rubber band makes
// it the current widget (whether a preview is drawn, from which fields, and when the
// locked style applies), and whether aligning a widget draws its preview again.
//
// A row may supply a field reader and a picture for kinds whose descriptor does not
// offer what the focus needs (the named picture fields, or a preview drawn at another
// size than the record's); otherwise the kind's own fieldText and preview serve.

#include "designer/kinds/kinds.h"

#include <QImage>
#include <QString>

#include <array>

namespace kestrune {

struct KindFocus {
    const char *prefix = "";
    // The look of the focused widget: source, the fields that must all be set, and the
    // locked style (kindcanvas.h).
    PreviewRule rule;
    // Reads a named field of one of the kind's lines; null: the descriptor's fieldText.
    QString (*fieldText)(const QString &line, const char *field) = nullptr;
    // The focused widget's picture in design pixels; null: the descriptor's preview.
    QImage (*picture)(const QString &line) = nullptr;
    // Aligning a widget of the kind draws its preview again (text kinds, whose preview
    // follows the new size).
    bool alignRedrawsPreview = false;
};

// The rows, in kindTestOrder() without its page header test.
const std::array<KindFocus, kindCount> &kindFocusTable();

// The row of a kind; a kind outside the table gets a row that draws no preview.
const KindFocus &focusOf(const KindDescriptor &kind);

// The descriptor with the row's field reader and picture put in place of its own, so the
// preview rules of the canvas read the fields through it.
KindDescriptor withFocusOperations(const KindDescriptor &kind, const KindFocus &focus);

}  // namespace kestrune

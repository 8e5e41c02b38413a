#pragma once
// The picture a widget line shows under one of its kind's preview rules: whether the rule
// draws one for the line and the picture in design pixels. The canvas, the page preview
// and the restoring of a widget's canvas label decide from it.

#include "designer/kinds/kinds.h"

#include <QImage>
#include <QString>

#include <functional>

namespace kestrune {

// The preview of one widget line under a rule. drawn is false when the kind draws none
// or the rule's condition does not hold; a drawn picture can still be empty.
struct LinePreview {
    bool drawn = false;
    QImage picture;  // design pixels
};

// Whether the rule's condition holds for the line. A condition on named fields holds only
// when the kind can read its fields; scratch is the window's scratch picture.
bool previewConditionHolds(const KindDescriptor &kind, const PreviewRule &rule, const QString &line,
                           const QImage &scratch);

// A condition on the rule's named fields: AllSet holds when every named field is set (and
// one is named), AnySet when one of them is; isSet tells whether a field is set.
bool namedFieldsCondition(const PreviewRule &rule, const std::function<bool(const char *field)> &isSet);

// The preview of a line (the page redraw). The kind's own preview comes from its line.
LinePreview previewOfLine(const KindDescriptor &kind, const PreviewRule &rule, const QString &line,
                          const QImage &scratch);

// The preview of the kind's work record (the current widget's look): the kind's own
// preview comes from its look operation, which may adjust the record.
LinePreview previewOfWorkRecord(const KindDescriptor &kind, const PreviewRule &rule, const QImage &scratch);

}  // namespace kestrune

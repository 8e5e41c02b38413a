#pragma once
// The widget kinds of the designer and how every caller reaches them: one const
// descriptor per kind (its prefix, element class, capacity, restore error text and its
// operations) and the three orders in which callers test a text against the prefixes.
// Callers find a kind with kindOf() and call through the descriptor; no caller tests the
// prefixes itself. An operation that a kind does not have yet is null.

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>

class QLabel;

namespace kestrune {

// Where a kind's compiled element lives in a page's parameter block.
enum class ElementClass { Display, Touch };

// What the canvas needs of a widget line: its object name, slot and design geometry.
struct WidgetPlacement {
    QString name;
    int slot = 0;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int lockState = 1;  // 1 free, 2 locked
};

struct KindDescriptor {
    const char *prefix;           // object-name prefix ("label")
    ElementClass elementClass;
    int capacity;                 // slots of the kind's canvas table
    const char *restoreErrorText; // followed by the slot number when a line does not fit
    const char *restoreTrace;     // log line written before a widget of this kind is restored, or null
    bool hasIconLabels;           // a second label per slot beside the widget (cross-page menu)

    // Operations; null where the kind has none (yet).
    // Reads the placement fields of one of the kind's lines; false when the line is not one.
    bool (*readPlacement)(const QString &line, WidgetPlacement *placement);
    // The widget's preview in design pixels for its line; a null image draws a plain box.
    QImage (*preview)(const QString &line);
    // The lock state of the kind's work record (1 free, 2 locked).
    int (*workRecordLockState)();
    // Puts the work record's line in place of the line that begins with name + ":" (or appends it).
    void (*storeLine)(const QString &name, QStringList &lines);
    // Rewrites a line whose shown text comes from the constant-text table; the line unchanged otherwise.
    QString (*refreshConstantText)(const QString &line);
};

inline constexpr int kindCount = 32;

// The 32 descriptors, in the order in which the canvas tables are emptied.
const std::array<const KindDescriptor *, kindCount> &kindTable();

// The test orders. kindTestOrder holds a null entry where the page header "Page:" is
// tested (its 20th test); the other two hold the 32 kinds only.
using KindOrder = std::array<const KindDescriptor *, kindCount + 1>;
const KindOrder &kindTestOrder();
const KindOrder &addKindOrder();   // last entry null
const KindOrder &loadKindOrder();  // last entry null

// The outcome of testing a text against an order.
struct KindMatch {
    const KindDescriptor *kind = nullptr;  // the kind whose prefix begins the text
    bool pageHeader = false;               // the text begins with "Page:" (kindTestOrder only)
    explicit operator bool() const { return kind || pageHeader; }
};

// Tests the prefixes in the given order; the first with which the text begins wins.
KindMatch kindOf(const QString &text, const KindOrder &order);

// The descriptor of a prefix (exact), or null.
const KindDescriptor *kindByPrefix(const QString &prefix);
// Index of the kind in kindTable(), -1 for null.
int kindIndex(const KindDescriptor *kind);

// The slot number of an object name (its decimal digits); -1 when the name has none.
int slotNumberOf(const QString &name);

}  // namespace kestrune

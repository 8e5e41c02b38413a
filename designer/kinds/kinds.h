#pragma once
// The widget kinds of the designer and how every caller reaches them: one const
// descriptor per kind (its prefix, element class, capacity, restore error text and its
// operations) and the three orders in which callers test a text against the prefixes.
// Callers find a kind with kindOf() and call through the descriptor; no caller tests the
// prefixes itself. An operation that a kind does not have yet is null.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kindbuild.h"
#include "designer/kinds/kindcanvas.h"
#include "designer/kinds/kindexport.h"
#include "designer/kinds/kindgeometry.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>

#include "designer/kinds/kindaddress.h"

class QLabel;
class QStandardItemModel;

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
    QString userName;   // the name the user gives the widget (its "name" row)
};

// What a new widget is made from: the canvas, the rectangle drawn on it (canvas pixels),
// the zoom, the style of an unselected widget and the next free variable word, which a
// kind that takes an address advances by its write words.
struct NewWidgetRequest {
    QLabel *canvas = nullptr;
    QRect rect;
    float zoom = 1.0f;
    QString normalStyle;
    quint16 *nextWriteAddress = nullptr;
    int mode = 0;  // the label kind: 1 makes a static text
};

// The page that a property edit keeps the widget inside (design pixels) and the zoom
// by which its canvas label follows.
struct PageFrame {
    int pageWidth = 0;
    int pageHeight = 0;
    float zoom = 1.0f;
};

// How the property editor lets the user change a row's value.
enum class RowEditor {
    InPlace,           // typed into the cell
    ReadOnly,          // not edited
    FontChooser,       // the project's FontBin files
    AlignmentChooser,  // the nine alignment names
    EnableChooser,     // "Enable" / "Disable"
    ConstantTextChooser,
    DataTypeChooser,
    ColourChooser,
    LanguageTextEditor,  // the multi-language text editor on the widget
};

// The rows of a kind's property table that back the values the adjustment dialog adjusts,
// for one mode of the kind (0: any mode; an entry for any mode stands after the specific
// ones).
struct AdjustModeRows {
    int mode = 0;
    std::array<int, 6> rows{};
    int rowCount = 0;
};

// Where a widget's picture comes from when a whole page is painted into one image (the
// background page of the adjustment dialog).
enum class PagePreviewSource : unsigned char {
    RedrawRule,  // as the canvas draws the page (redrawRule and preview)
    FocusRule,   // as the focused widget is drawn (focusRule, focusFieldText and focusPicture)
    Omitted,     // nothing is drawn for the kind's lines
};

// One widget kind: its fixed facts and its operations. A kind that lacks an operation
// leaves it null and callers skip it. The descriptors are built with makeKind() and the
// with...() setters, so a column added later is filled only by the kinds that have it:
//     constexpr KindDescriptor labelKind =
//         makeKind("label", ElementClass::Display, 512, "Error label index:").withPreview(label_previewOf);
struct KindDescriptor {
    const char *prefix = "";            // object-name prefix ("label")
    ElementClass elementClass = ElementClass::Display;
    int capacity = 0;                   // slots of the kind's canvas table
    const char *restoreErrorText = "";  // followed by the slot number when a line does not fit
    const char *restoreTrace = nullptr; // log line written before a widget of this kind is restored, or null
    bool hasIconLabels = false;         // a second label per slot beside the widget (cross-page menu)
    int maxElementSize = 0;             // bytes the compile operations may write

    // Creates a widget in the lowest free slot and fills the work record with the kind's
    // defaults; 1 when created, 0 when every slot is taken (nothing changes then).
    int (*createWidget)(const NewWidgetRequest &request) = nullptr;
    // Reads the placement fields of one of the kind's lines; false when the line is not one.
    bool (*readPlacement)(const QString &line, WidgetPlacement *placement) = nullptr;
    // Parses a line into the kind's work record (the widget being shown and edited).
    void (*loadWorkRecord)(const QString &line) = nullptr;
    // The line of the work record.
    QString (*workRecordLine)() = nullptr;
    // The lock state of the kind's work record (1 free, 2 locked).
    int (*workRecordLockState)() = nullptr;
    // Puts the work record's line in place of the line that begins with name + ":" (or appends it).
    void (*storeLine)(const QString &name, QStringList &lines) = nullptr;
    // Rewrites a line whose shown text comes from the constant-text table; the line unchanged otherwise.
    QString (*refreshConstantText)(const QString &line) = nullptr;
    // The widget's preview in design pixels for its line; a null image draws a plain box.
    QImage (*preview)(const QString &line) = nullptr;
    // The preview of the work record after an edit; the kind may adjust the record to its look
    // (a label grows to its text's height).
    QImage (*look)() = nullptr;
    // Fills the property table with the work record's rows in the language of the index
    // (0 English, 1 Chinese).
    void (*paramTable)(QStandardItemModel *model, int languageIndex) = nullptr;
    // Reads the table's values back into the work record, keeps the widget inside the page
    // and moves its canvas label; the lines are those of the page.
    void (*applyTable)(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame) = nullptr;
    // How the value of a table row is edited.
    RowEditor (*rowEditor)(int row) = nullptr;
    // The element of a line for the page's display or touch list; returns its size
    // (at most maxElementSize), 0 or less for none.
    int (*compilePage)(uchar *out, const QString &line, CompileContext &context) = nullptr;
    // The element of a display line for the vice list (owner first); returns its size.
    int (*compileVicePage)(uchar *out, const QString &line, CompileContext &context) = nullptr;
    // A line that sets the frame of the vice elements after it (a slide menu's target
    // page); the vice list calls it for every line of a page in order.
    void (*targetVicePage)(const QString &line, CompileContext &context) = nullptr;

    // How the canvas treats the kind (kindcanvas.h): the page redraw's preview rule, the
    // current widget's look rule, what its Add action creates and how a rubber band
    // catches it.
    PreviewRule redrawRule;
    PreviewRule lookRule;
    CreateRule createRule;
    BandRule bandRule = BandRule::WholeRect;
    // What a restored widget's canvas label shows: its text (null: the object name) and the
    // rule of the picture that replaces the text (withCanvas sets the redraw rule).
    QString (*restoreText)(const QString &line, const WidgetPlacement &placement) = nullptr;
    PreviewRule restoreRule;
    // After a property edit: the frame of the shown picture, what an emptied picture field
    // leaves, and a log line of a table row's text written before the table is applied.
    AppliedFrame appliedFrame = AppliedFrame::ModeOne;
    ClearedPicture clearedPicture = ClearedPicture::Kept;
    const char *applyLogText = nullptr;
    int applyLogRow = -1;
    // How the kind's widgets show in a painted page (PagePreviewSource).
    PagePreviewSource pagePreview = PagePreviewSource::RedrawRule;
    // Index of the X field among the line's fields (Y follows it); -1 while unknown, and a
    // dragged widget of the kind then keeps its line.
    int placeField = -1;
    // The text of a named field of one of the kind's lines (the picture names that the
    // preview rules test); empty for a field the kind does not have.
    QString (*fieldText)(const QString &line, const char *field) = nullptr;
    // How the current widget follows the mouse (kindgeometry.h): what a move places again
    // besides the position, and where a resized widget's size comes from.
    MoveRule moveRule = MoveRule::PositionOnly;
    ResizeRule liveResize;
    // The work record's X, Y, W and H (design pixels), read and written while the widget
    // is moved or resized; null while the kind has no record.
    QRect (*workRecordRect)() = nullptr;
    void (*setWorkRecordRect)(const QRect &rect) = nullptr;

    // How a widget looks when a rubber band makes it the current widget (kindfocus.h): the
    // preview rule, a field reader and picture in place of fieldText and preview (null: those
    // serve), and whether aligning a widget draws its preview again.
    PreviewRule focusRule;
    QString (*focusFieldText)(const QString &line, const char *field) = nullptr;
    QImage (*focusPicture)(const QString &line) = nullptr;
    bool alignRedrawsPreview = false;

    // What the flash build reads of the kind's lines (kindbuild.h): the overlap fields, by
    // the kind's own reader or by the field positions of overlapLayout, and the line written
    // again with another overlap group; both null for a kind read by position.
    bool (*readFields)(const QString &line, WidgetFields *fields) = nullptr;
    QString (*withOverlay)(const QString &line, quint16 overlay) = nullptr;
    OverlapLayout overlapLayout;
    OverlapRole overlap;
    PageStep pageStep = PageStep::None;
    // The adjustment dialog's rows of the kind, by mode (none: the dialog adjusts nothing of
    // the kind), and whether an answer for an inactive widget gives a message.
    const AdjustModeRows *adjustModes = nullptr;
    int adjustModeCount = 0;
    bool adjustMessageWhenInactive = false;
    IconColumn icons;
    bool pageRangeChecked = true;  // the project check reports its widgets outside the page
    // The variables of one of the kind's lines that the next free write address steps past
    // (kindaddress.h), and the word and macro of its line in the widget address header
    // (null: no line, as for a static text).
    AddressSpans (*addressSpans)(const QString &line) = nullptr;
    const char *headerWord = nullptr;
    bool (*headerMacro)(const QString &line, HeaderMacro *macro) = nullptr;
    bool namesFonts = false;     // the font step marks the fonts its lines name
    bool languageTexts = false;  // the language part takes its texts from the page's language table

    // What paste, clone, lock and the layout commands use of the kind.
    // The text shown when a paste or clone finds every slot of the kind taken: a translated
    // warning, or, when fullMessageIsInfo, the untranslated information box titled "Message".
    const char *fullMessage = "";
    bool fullMessageIsInfo = false;
    bool pasteKeepsLock = false;  // a pasted widget keeps a locked line's lock (the others come unlocked)
    // Gives the work record slot n and the object name prefix + "_" + n.
    void (*renumberWorkRecord)(int slot) = nullptr;
    // Sets the work record's lock state (1 free, 2 locked).
    void (*setWorkRecordLockState)(int state) = nullptr;
    // Gives the work record fresh variable addresses from the word address next and returns
    // the next free address after them; null for a kind that takes none (next stays).
    int (*takeFreshAddresses)(int next) = nullptr;
    // The work record's multi-language option is on; null for a kind without the option.
    bool (*workRecordMultiLanguage)() = nullptr;
    // The line with X, Y, W and H set from the rectangle (design pixels), every other field
    // kept; the work record is not used.
    QString (*lineWithRect)(const QString &line, const QRect &rect) = nullptr;
    // The line with its lock state (1 free, 2 locked) set, rebuilt by the kind's reader and
    // writer, every other field kept; the work record is not used.
    QString (*lineWithLockState)(const QString &line, int state) = nullptr;

    // What the exports make of one of the kind's lines (kindexport.h): its write commands
    // of the serial command list and its rows of the variable lists; null: none.
    QList<SerialCommand> (*serialCommandRows)(const QString &line) = nullptr;
    QList<VariableListRow> (*variableListRows)(const QString &line) = nullptr;

    constexpr KindDescriptor withTrace(const char *trace) const { auto d = *this; d.restoreTrace = trace; return d; }
    constexpr KindDescriptor withIconLabels() const { auto d = *this; d.hasIconLabels = true; return d; }
    constexpr KindDescriptor withCreate(int (*f)(const NewWidgetRequest &)) const
    {
        auto d = *this;
        d.createWidget = f;
        return d;
    }
    constexpr KindDescriptor withRecord(bool (*placement)(const QString &, WidgetPlacement *),
                                        void (*load)(const QString &), QString (*line)(),
                                        int (*lockState)(), void (*store)(const QString &, QStringList &)) const
    {
        auto d = *this;
        d.readPlacement = placement;
        d.loadWorkRecord = load;
        d.workRecordLine = line;
        d.workRecordLockState = lockState;
        d.storeLine = store;
        return d;
    }
    constexpr KindDescriptor withConstantText(QString (*f)(const QString &)) const
    {
        auto d = *this;
        d.refreshConstantText = f;
        return d;
    }
    constexpr KindDescriptor withPreview(QImage (*linePreview)(const QString &), QImage (*recordLook)() = nullptr) const
    {
        auto d = *this;
        d.preview = linePreview;
        d.look = recordLook;
        return d;
    }
    constexpr KindDescriptor withTable(void (*fill)(QStandardItemModel *, int),
                                       void (*apply)(const QStandardItemModel *, QStringList &, const PageFrame &),
                                       RowEditor (*editor)(int)) const
    {
        auto d = *this;
        d.paramTable = fill;
        d.applyTable = apply;
        d.rowEditor = editor;
        return d;
    }
    constexpr KindDescriptor withCanvas(PreviewRule redraw, PreviewRule look, CreateRule create,
                                        BandRule band = BandRule::WholeRect) const
    {
        auto d = *this;
        d.redrawRule = redraw;
        d.lookRule = look;
        d.createRule = create;
        d.bandRule = band;
        d.restoreRule = redraw;
        return d;
    }
    // The text of a restored label; after withCanvas, the rule of its picture when it is
    // not the redraw rule.
    constexpr KindDescriptor withRestoreText(QString (*f)(const QString &, const WidgetPlacement &)) const
    {
        auto d = *this;
        d.restoreText = f;
        return d;
    }
    constexpr KindDescriptor withRestorePicture(PreviewRule rule) const
    {
        auto d = *this;
        d.restoreRule = rule;
        return d;
    }
    constexpr KindDescriptor withAppliedLook(AppliedFrame frame, ClearedPicture cleared = ClearedPicture::Kept) const
    {
        auto d = *this;
        d.appliedFrame = frame;
        d.clearedPicture = cleared;
        return d;
    }
    constexpr KindDescriptor withApplyLog(const char *text, int row) const
    {
        auto d = *this;
        d.applyLogText = text;
        d.applyLogRow = row;
        return d;
    }
    constexpr KindDescriptor withLineFields(int xField, QString (*named)(const QString &, const char *) = nullptr) const
    {
        auto d = *this;
        d.placeField = xField;
        d.fieldText = named;
        return d;
    }
    constexpr KindDescriptor withPagePreview(PagePreviewSource source) const
    {
        auto d = *this;
        d.pagePreview = source;
        return d;
    }
    constexpr KindDescriptor withMoveRule(MoveRule rule) const { auto d = *this; d.moveRule = rule; return d; }
    constexpr KindDescriptor withLiveResize(const ResizeRule &rule) const
    {
        auto d = *this;
        d.liveResize = rule;
        return d;
    }
    constexpr KindDescriptor withGeometry(QRect (*get)(), void (*set)(const QRect &)) const
    {
        auto d = *this;
        d.workRecordRect = get;
        d.setWorkRecordRect = set;
        return d;
    }
    constexpr KindDescriptor withFocus(PreviewRule rule, bool alignRedraws = false,
                                       QString (*fieldText)(const QString &, const char *) = nullptr,
                                       QImage (*picture)(const QString &) = nullptr) const
    {
        auto d = *this;
        d.focusRule = rule;
        d.alignRedrawsPreview = alignRedraws;
        d.focusFieldText = fieldText;
        d.focusPicture = picture;
        return d;
    }
    constexpr KindDescriptor withBuildFields(bool (*read)(const QString &, WidgetFields *),
                                             QString (*overlay)(const QString &, quint16)) const
    {
        auto d = *this;
        d.readFields = read;
        d.withOverlay = overlay;
        return d;
    }
    constexpr KindDescriptor withOverlapLayout(const OverlapLayout &layout) const
    {
        auto d = *this;
        d.overlapLayout = layout;
        return d;
    }
    // An owner of overlap groups with its two turns.
    constexpr KindDescriptor withOwnerRanks(int ownerRank, int pageScanRank, bool needsUnpressedIcon = false) const
    {
        auto d = *this;
        d.overlap.ownerRank = ownerRank;
        d.overlap.pageScanRank = pageScanRank;
        d.overlap.ownerNeedsUnpressedIcon = needsUnpressedIcon;
        d.pageStep = PageStep::Owner;
        return d;
    }
    constexpr KindDescriptor asOverlapMember(bool viceLineRewritten = false) const
    {
        auto d = *this;
        d.overlap.member = true;
        d.overlap.viceLineRewritten = viceLineRewritten;
        return d;
    }
    template <std::size_t N>
    constexpr KindDescriptor withAdjustRows(const AdjustModeRows (&modes)[N], bool messageWhenInactive) const
    {
        auto d = *this;
        d.adjustModes = modes;
        d.adjustModeCount = int(N);
        d.adjustMessageWhenInactive = messageWhenInactive;
        return d;
    }
    constexpr KindDescriptor withIcons(const IconColumn &column) const { auto d = *this; d.icons = column; return d; }
    constexpr KindDescriptor withoutPageRangeCheck() const { auto d = *this; d.pageRangeChecked = false; return d; }
    constexpr KindDescriptor withAddressSpans(AddressSpans (*f)(const QString &)) const
    {
        auto d = *this;
        d.addressSpans = f;
        return d;
    }
    constexpr KindDescriptor withHeaderMacro(const char *word, bool (*f)(const QString &, HeaderMacro *)) const
    {
        auto d = *this;
        d.headerWord = word;
        d.headerMacro = f;
        return d;
    }
    constexpr KindDescriptor withPageStep(PageStep step) const { auto d = *this; d.pageStep = step; return d; }
    constexpr KindDescriptor withFonts() const { auto d = *this; d.namesFonts = true; return d; }
    constexpr KindDescriptor withLanguageTexts() const { auto d = *this; d.languageTexts = true; return d; }
    constexpr KindDescriptor withFullMessage(const char *text, bool isInfo = false) const
    {
        auto d = *this;
        d.fullMessage = text;
        d.fullMessageIsInfo = isInfo;
        return d;
    }
    constexpr KindDescriptor withVicePageTarget(void (*f)(const QString &, CompileContext &)) const
    {
        auto d = *this;
        d.targetVicePage = f;
        return d;
    }
    constexpr KindDescriptor keepingLockOnPaste() const { auto d = *this; d.pasteKeepsLock = true; return d; }
    constexpr KindDescriptor withRenumber(void (*f)(int)) const { auto d = *this; d.renumberWorkRecord = f; return d; }
    constexpr KindDescriptor withLockSetter(void (*f)(int)) const
    {
        auto d = *this;
        d.setWorkRecordLockState = f;
        return d;
    }
    constexpr KindDescriptor withFreshAddresses(int (*f)(int)) const
    {
        auto d = *this;
        d.takeFreshAddresses = f;
        return d;
    }
    constexpr KindDescriptor withMultiLanguage(bool (*f)()) const
    {
        auto d = *this;
        d.workRecordMultiLanguage = f;
        return d;
    }
    constexpr KindDescriptor withLineRect(QString (*f)(const QString &, const QRect &)) const
    {
        auto d = *this;
        d.lineWithRect = f;
        return d;
    }
    constexpr KindDescriptor withLineLock(QString (*f)(const QString &, int)) const
    {
        auto d = *this;
        d.lineWithLockState = f;
        return d;
    }
    constexpr KindDescriptor withExportRows(QList<SerialCommand> (*commands)(const QString &),
                                            QList<VariableListRow> (*listRows)(const QString &)) const
    {
        auto d = *this;
        d.serialCommandRows = commands;
        d.variableListRows = listRows;
        return d;
    }
    constexpr KindDescriptor withCompile(int maxSize, int (*page)(uchar *, const QString &, CompileContext &),
                                         int (*vice)(uchar *, const QString &, CompileContext &) = nullptr) const
    {
        auto d = *this;
        d.maxElementSize = maxSize;
        d.compilePage = page;
        d.compileVicePage = vice;
        return d;
    }
};

// The base of a descriptor: a kind's fixed facts with every operation null.
constexpr KindDescriptor makeKind(const char *prefix, ElementClass elementClass, int capacity,
                                  const char *restoreErrorText)
{
    KindDescriptor d;
    d.prefix = prefix;
    d.elementClass = elementClass;
    d.capacity = capacity;
    d.restoreErrorText = restoreErrorText;
    return d;
}

inline constexpr int kindCount = 32;

// The encoder's descriptor, which the list dialog's answer edits.
extern const KindDescriptor encoderKind;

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

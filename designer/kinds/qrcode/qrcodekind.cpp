// The qrcode kind's operations that the designer calls through its descriptor: the work
// record, adding a widget, its property table and its preview.
#include "designer/kinds/qrcode/qrcode.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"

#include <QLabel>
#include <QPixmap>
#include <QStandardItemModel>

namespace kestrune {

namespace {
int qrcode_createWidget(const NewWidgetRequest &request);
QImage qrcode_look();
void qrcode_fillTable(QStandardItemModel *model, int languageIndex);
void qrcode_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
QString qrcode_fieldText(const QString &line, const char *field);
QImage qrcode_focusPicture(const QString &line);

// The write commands that set the widget's variables to their start values.
QList<SerialCommand> qrcode_serialCommands(const QString &line)
{
    const QrcodeRecord r = recordOfLine<QrcodeRecord, qrcode_fromCfgLine>(line);
    return {commandOf(r, r.writeAddr, r.content, FrameData::TextUtf8)};
}

// The widget's rows of the variable lists.
QList<VariableListRow> qrcode_variableListRows(const QString &line)
{
    const QrcodeRecord r = recordOfLine<QrcodeRecord, qrcode_fromCfgLine>(line);
    return {listRowOf(VariableList::Display, r,
                      {hex4(r.writeAddr), decText(r.byteLength), hex4(r.parameterAddr), QStringLiteral("9")})};
}

}  // namespace

constexpr KindDescriptor qrcodeKind = makeKind("qrcode", ElementClass::Display, 16, "Error edit index:")
    .withAddressSpans([](const QString &line) {
        const auto r = addressRecordOf<QrcodeRecord, qrcode_fromCfgLine>(line);
        return AddressSpans{{r.parameterAddr, blockWords(pelmora::records::qrcode::layout.blockCount)},
                            {r.writeAddr, r.byteLength}};
    })
    .withHeaderMacro("QRCODE", headerMacroOf<QrcodeRecord, qrcode_fromCfgLine, &QrcodeRecord::writeAddr>)
    .withCreate(qrcode_createWidget)
    .withRecord(placementOf<QrcodeRecord, qrcode_fromCfgLine>, loadInto<&qrcode_workRecord, qrcode_fromCfgLine>,
                lineOf<&qrcode_workRecord, qrcode_toCfgLine>, lockStateOf<&qrcode_workRecord>,
                storeLineOf<&qrcode_workRecord, qrcode_toCfgLine>)
    .withPreview(qrcode_previewOfLine, qrcode_look)
    .withTable(qrcode_fillTable, qrcode_applyTable, nullptr)
    .withCompile(qrcodeElementSize, qrcode_compilePage)
    .withCanvas(previewIfSet("content"), previewIfSet("content", nullptr, LockedStyle::IfNoPreview, LookSquareFromSize),
                createRule("QRCode", 100))
    // A painted page shows the code size x 50 pixels square, as the focused widget does.
    .withPagePreview(PagePreviewSource::FocusRule)
    .withLiveResize(previewSizedResize("content", nullptr, ResizeSquareFromSize))
    .withGeometry(rectOf<&qrcode_workRecord>, setRectOf<&qrcode_workRecord>)
    // Its content and size, which the canvas tests before it draws the code; the line has
    // no place field a drag could rewrite.
    .withLineFields(-1, qrcode_fieldText)
    .withPageStep(PageStep::Last)
    .withFocus(previewIfSet("content", nullptr, LockedStyle::IfNoPreview, LookSquareFromSize), false, nullptr,
               qrcode_focusPicture)
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New QRCode id is over the maximum"))
    .withRenumber(renumberOf<&qrcode_workRecord, &qrcodeKind>)
    .withLockSetter(setLockStateOf<&qrcode_workRecord>)
    .withFreshAddresses(freshWriteAddressOf<&qrcode_workRecord, &QrcodeRecord::byteLength>)
    .withLineRect(lineWithRectOf<QrcodeRecord, qrcode_fromCfgLine, qrcode_toCfgLine>)
    .withLineLock(lineWithLockStateOf<QrcodeRecord, qrcode_fromCfgLine, qrcode_toCfgLine>)
    .withExportRows(qrcode_serialCommands, qrcode_variableListRows);

QrcodeRecord qrcode_workRecord;

namespace {

// The focused code is drawn size x 50 pixels square, whatever the record's W and H say.
QImage qrcode_focusPicture(const QString &line)
{
    QrcodeRecord r;
    qrcode_fromCfgLine(r, line);
    const int side = r.size * 50;
    return qrcode_drawPreview(r.content, side, side);
}

const ParamRow qrcodeRows[] = {
    {"name", "name", "控件名称"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"byteLength", "byteLength", "数据长度(byte)"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"size(50pixels)", "size(50pixels)", "尺寸x50px"},
    {"content", "content", "初始值"},
};

// A new code is size x 50 design pixels square; the canvas label shows it at the zoom.
int qrcode_createWidget(const NewWidgetRequest &request)
{
    QrcodeRecord r;
    QLabel *label = nullptr;
    if (!startNewWidget(qrcodeKind, request, QString(), r, &label))
        return 0;
    r.writeAddr = takeWriteAddress(request, 100);
    r.w = r.h = qint16(r.size * 50);
    const int side = truncated(r.w * double(request.zoom));
    const QImage picture = qrcode_drawPreview(r.content, r.w, r.h);
    if (side > 0 && !picture.isNull()) {
        label->setPixmap(QPixmap::fromImage(picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        label->resize(side, side);
    }
    qrcode_workRecord = r;
    return 1;
}

QImage qrcode_look()
{
    const QrcodeRecord &r = qrcode_workRecord;
    return qrcode_drawPreview(r.content, r.w, r.h);
}

void qrcode_fillTable(QStandardItemModel *model, int languageIndex)
{
    const QrcodeRecord &r = qrcode_workRecord;
    const QStringList values = {
        r.name,       hexText(r.parameterAddr, 4), hexText(r.writeAddr, 4), decText(r.byteLength),
        decText(r.x), decText(r.y),                decText(r.w),            decText(r.h),
        decText(r.size), r.content,
    };
    fillParamTable(model, languageIndex, qrcodeRows, values);
}

void qrcode_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    QrcodeRecord &r = qrcode_workRecord;
    QStringList fields{cellText(model, 1), decText(r.reservedNumber)};
    for (int row = 2; row <= 8; ++row)
        fields << cellText(model, row);
    fields << plainCell(model, 9, r.content) << plainCell(model, 0, r.name) << decText(r.lockState);
    const QRect before = rectOf(r);
    qrcode_fromCfgLine(r, tableLine(r.objectName, fields));
    // A locked code keeps its place; its size row still sets its side.
    int x = r.x, y = r.y, w = r.w, h = r.h;
    if (r.lockState == 2)
        x = before.x(), y = before.y(), w = before.width(), h = before.height();
    fitRectInPage(&x, &y, &w, &h, frame.pageWidth, frame.pageHeight);
    if (r.size == 0)
        r.size = 1;
    r.x = qint16(x), r.y = qint16(y);
    r.w = r.h = qint16(r.size * 50);
    placeCanvasLabel(qrcodeKind, r.slot, rectOf(r), frame.zoom);
}

QString qrcode_fieldText(const QString &line, const char *field)
{
    QrcodeRecord r;
    qrcode_fromCfgLine(r, line);
    if (qstrcmp(field, "content") == 0)
        return r.content;
    if (qstrcmp(field, "size(50pixels)") == 0)
        return QString::number(r.size);
    return QString();
}

}  // namespace

}  // namespace kestrune

/*
 * Runs the Glyvar window. It collects font, glyph size, pixel format, spacing and code range from
 * the form, previews one character, and hands a FontRequest to the font makers, writing their
 * bytes to a chosen .bin file. A redraw draws the character into m_glyphImage, then derives the
 * system and user previews from that one image, each rereading the form through previewGlyphSize.
 * The makers refuse to start while m_making is set, check glyph size and code range or file size,
 * and ask for a save path. They then set m_making only around the maker call, whose progress
 * callback pumps the event loop. m_startCode and m_endCode are set only by the Make Font button,
 * while the code fields are refilled whenever the encoding changes.
 */
#include "tools/fontmaker/mainwindow.h"

#include "shared/dialogs.h"
#include "shared/fileio.h"
#include "shared/pathparts.h"
#include "shared/widgets/buttonstyle.h"
#include "tools/fontmaker/glyphpreview.h"
#include "ui_mainwindow.h"
#include "shared/widgets/plaintext.h"

#include <QRegularExpressionValidator>

// Q_INIT_RESOURCE cannot be used inside a namespace, so the fontmaker resource registration sits
// in this free function, which the constructor calls before its style sheets refer to the
// ":/Image/..." files.
static void initFontMakerResources()
{
    Q_INIT_RESOURCE(fontmaker);
}

namespace glyvar {

namespace fb = pelmora::fontbin;

namespace {
// Style for the settings panel: a white rounded frame with a light border, and labels inside it
// drawn without that border.
const char kPanelFrameStyle[] =
    "QFrame{border-radius: 4px;border: 1px solid rgb(223, 223, 223);background: #ffffff;}"
    "QLabel{border: none;}";
// Behind the buttons' look.
const char kPanelStyle[] =
    "QComboBox{background: #ffffff;border: 1px solid rgba(51,51,51,0.30);border-radius: 4px;}"
    "QComboBox::drop-down{border:none;}"
    "QComboBox::down-arrow{width: 21px;height: 11px;right:7px;image: url(:/Image/ComboBox-downArrow.png)}"
    "QLineEdit{background: #ffffff;border: 1px solid #d9dfe7;border-radius: 4px;}"
    "QCheckBox::indicator:unchecked{image: url(:/Image/Checkbox_uncheck.png)}"
    "QCheckBox::indicator:unchecked:hover{image: url(:/Image/Checkbox_uncheck_hover.png)}"
    "QCheckBox::indicator:checked{image: url(:/Image/Checkbox_check.png)}"
    "QCheckBox::indicator:checked:hover{image: url(:/Image/Checkbox_check_hover.png)}"
    "QProgressBar{border: none;background: #d9dfe7;border-radius: 4px;}"
    "QProgressBar::chunk{background: #b9c5d5;border-radius: 4px;}";
}  // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
{
    initFontMakerResources();
    // As a validator pattern this accepts as complete only numbers of two or more digits without a
    // leading zero, e.g. 16 or 255 but not 8; a leading 0 cannot be typed at all.
    const QRegularExpression digits(QStringLiteral("[1-9][0-9]+$"));
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Glyvar V3.10"));
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);

    // Clearing and refilling fires the auto-connected on_comboBox_FCode_currentIndexChanged, so by
    // the end of these lines the start and end code fields hold the index-0 defaults from
    // m_defaultStartCodes and m_defaultEndCodes.
    ui->comboBox_FCode->clear();
    ui->comboBox_FCode->addItems({QStringLiteral("GB2312"), QStringLiteral("BIG5"), QStringLiteral("GBK"),
                                  QStringLiteral("UniCode")});
    ui->comboBox_FCode->setCurrentIndex(0);
    ui->comboBox_PixFormat->clear();
    ui->comboBox_PixFormat->addItems({QStringLiteral("1bits"), QStringLiteral("2bits"), QStringLiteral("4bits"),
                                      QStringLiteral("8bits"), QStringLiteral("aRGB4444")});
    ui->comboBox_PixFormat->setCurrentIndex(0);
    ui->comboBox_Space->clear();
    ui->comboBox_Space->addItems({QStringLiteral("1/2"), QStringLiteral("1/3"), QStringLiteral("1/4")});
    // Index 1 ("1/3") makes applySpaceSetting set the divisor to 3, the same as the member's
    // initial value.
    ui->comboBox_Space->setCurrentIndex(1);
    applySpaceSetting();
    // Connected before the items are added so that selecting index 1 ("Char") below already runs
    // OnSelectChanged, showing the character field and hiding the code field.
    connect(ui->comboBox_ShowBy, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MainWindow::OnSelectChanged);
    ui->comboBox_ShowBy->clear();
    ui->comboBox_ShowBy->addItems({QStringLiteral("Code"), QStringLiteral("Char")});
    ui->comboBox_ShowBy->setCurrentIndex(1);

    // Resets m_settings to the GlyphSettings defaults and shows width, height and threshold in
    // their fields, so readGlyphSettings reads the same values back until the user edits them.
    m_settings = GlyphSettings();
    ui->lineEdit_W->setText(QString::number(m_settings.width));
    ui->lineEdit_H->setText(QString::number(m_settings.height));
    ui->lineEdit_Limit->setText(QString::number(m_settings.threshold));

    m_selectedFont = QFont(QStringLiteral("宋体"), 20, 50, false);
    ui->lineEdit_FontInformation->setText(m_selectedFont.family() + QLatin1Char('-')
                                          + QString::number(m_selectedFont.pointSize())
                                          + QStringLiteral("-常规"));
    // Both images start at the default glyph size; rescaleGlyphImage later resizes m_glyphImage
    // and each preview call replaces m_previewImage.
    m_glyphImage = QImage(m_settings.width, m_settings.height, QImage::Format_ARGB32);
    m_previewImage = QImage(m_settings.width, m_settings.height, QImage::Format_ARGB32);
    // Draws a sample character so both preview labels show something at startup.
    redraw(QStringLiteral("乐"));
    for (QLineEdit *edit : {ui->lineEdit_W, ui->lineEdit_H, ui->lineEdit_Limit})
        edit->setValidator(new QRegularExpressionValidator(digits, edit));
    // If this changes the bar's value, the auto-connected slot sets y0 to 26 − 33 = −7 and redraws
    // the preview.
    ui->verticalScrollBar->setValue(26);
    ui->progressBar->setValue(0);
    // Save and open dialogs start here until a save path is chosen, after which askFontSavePath
    // remembers that file's folder.
    m_lastFolder = QCoreApplication::applicationDirPath();
    ui->frame_Panel->setStyleSheet(QString::fromLatin1(kPanelFrameStyle) + pelmora::buttonStyleSheet()
                                  + QString::fromLatin1(kPanelStyle));
}

MainWindow::~MainWindow() = default;

void MainWindow::showMessageBox(const QString &text)
{
    pelmora::dialogs::information(this, tr("Message"), text);
}

void MainWindow::appendLog(const QString &line)
{
    pelmora::appendPlainLine(ui->textEdit, line);
}

void MainWindow::on_comboBox_FCode_currentIndexChanged(int)
{
    if (ui->comboBox_FCode->currentIndex() < 0)
        ui->comboBox_FCode->setCurrentIndex(0);
    // The incoming index is ignored and re-read; clear() leaves it at −1, which qBound turns into
    // 0, so the four-entry default arrays are never indexed out of range. Example: index 2 fills
    // the fields from 0x8140 and 0xFEBF.
    const int i = qBound(0, ui->comboBox_FCode->currentIndex(), 3);
    ui->lineEdit_SCode->setText(hexCodeText(uint(m_defaultStartCodes[i]), 4));
    ui->lineEdit_ECode->setText(hexCodeText(uint(m_defaultEndCodes[i]), 4));
}

void MainWindow::OnSelectChanged()
{
    // Index 0 ("Code") shows the code field, 1 ("Char") the character field; −1 during clear()
    // leaves both as they are.
    const int index = ui->comboBox_ShowBy->currentIndex();
    if (index == 0) {
        ui->lineEdit_CharCode->hide();
        ui->lineEdit_TextCode->show();
    } else if (index == 1) {
        ui->lineEdit_CharCode->show();
        ui->lineEdit_TextCode->hide();
    }
}

// toInt() gives 0 for empty or non-numeric text, so an empty width field yields width 0, which
// refuseGlyphSize accepts and rescaleGlyphImage turns into a null image. A −1 pixel format becomes
// 0. Bold, italic, x0 and y0 are not touched here.
void MainWindow::readGlyphSettings()
{
    m_settings.pixelFormat = qMax(0, ui->comboBox_PixFormat->currentIndex());
    m_settings.width = ui->lineEdit_W->text().toInt();
    m_settings.height = ui->lineEdit_H->text().toInt();
    m_settings.threshold = ui->lineEdit_Limit->text().toInt();
}

void MainWindow::applySpaceSetting()
{
    // Indices 0, 1, 2 ("1/2", "1/3", "1/4") give divisors 2, 3, 4; any other index keeps the
    // previous divisor.
    const int index = ui->comboBox_Space->currentIndex();
    if (index >= 0 && index <= 2)
        m_spaceDivisor = index + 2;
}

void MainWindow::rescaleGlyphImage()
{
    // The previews draw at most what a font file can record.
    const int w = qBound(0, m_settings.width, kMaxGlyphSize);
    const int h = qBound(0, m_settings.height, kMaxGlyphSize);
    // A size of zero in either direction yields a null image; otherwise the current glyph picture
    // is stretched to the clamped size, e.g. a width of 300 is first cut to kMaxGlyphSize.
    m_glyphImage = (w > 0 && h > 0) ? m_glyphImage.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                    : QImage();
    // Scaling a null image gives a null image again, so after a zero size a fresh image is created
    // here once both sides are positive.
    if (m_glyphImage.isNull() && w > 0 && h > 0)
        m_glyphImage = QImage(w, h, QImage::Format_ARGB32);
}

void MainWindow::drawCharacterGlyph(const QString &text)
{
    // Works on a copy so the bold and italic checkboxes reach the drawing without being stored in
    // m_settings; checkBox_Left is passed as its own flag.
    GlyphSettings settings = m_settings;
    settings.bold = ui->checkBox_SetBold->isChecked();
    settings.italic = ui->checkBox_SetItalic->isChecked();
    glyvar::drawCharacterGlyph(m_glyphImage, m_selectedFont, text, settings, ui->checkBox_Left->isChecked());
}

QString MainWindow::previewText() const
{
    // With "Char" selected the field text is drawn as typed; otherwise the code field is turned
    // into a character using the encoding chosen in comboBox_FCode.
    return ui->comboBox_ShowBy->currentIndex() == 1
               ? ui->lineEdit_CharCode->text()
               : characterOfCode(ui->lineEdit_TextCode->text(), ui->comboBox_FCode->currentIndex());
}

void MainWindow::showPattern(QLabel *label)
{
    // The label takes the preview size computed by the last previewGlyphSize call before its
    // pixmap is set.
    label->setGeometry(previewGeometry(m_previewWidth, m_previewHeight));
    label->setPixmap(QPixmap::fromImage(m_previewImage));
}

QSize MainWindow::previewGlyphSize()
{
    // Rereads the form first, so each preview follows the current width and height even when the
    // redraw came from a scroll bar.
    readGlyphSettings();
    // The previews draw at most what a font file can record.
    const QSize size(qBound(0, m_settings.width, kMaxGlyphSize), qBound(0, m_settings.height, kMaxGlyphSize));
    // Four preview pixels per glyph pixel plus a one-pixel edge: a 32×32 glyph gives 129×129, the
    // members' initial values.
    m_previewWidth = 4 * size.width() + 1;
    m_previewHeight = 4 * size.height() + 1;
    return size;
}

void MainWindow::drawSystemPattern()
{
    const QSize size = previewGlyphSize();
    m_previewImage = systemPatternImage(m_glyphImage, size.width(), size.height());
    showPattern(ui->label_ImgSystem);
}

void MainWindow::drawUserPattern()
{
    const QSize size = previewGlyphSize();
    // A pixel format above the five choices falls back to 0 (1bits) before the user pattern is
    // built.
    if (m_settings.pixelFormat > 4)
        m_settings.pixelFormat = 0;
    m_previewImage = userPatternImage(m_glyphImage, size.width(), size.height(), m_settings.pixelFormat,
                                      m_settings.threshold);
    showPattern(ui->label_ImgUser);
}

void MainWindow::redraw(const QString &text)
{
    // The glyph must be drawn first because both patterns are derived from m_glyphImage; each
    // pattern replaces m_previewImage, so after this call it holds the user pattern.
    drawCharacterGlyph(text);
    drawSystemPattern();
    drawUserPattern();
}

void MainWindow::on_pushButton_SelectFont_clicked()
{
    // The dialog helper's result replaces m_selectedFont, and the information field then shows
    // family, point size and style name.
    m_selectedFont = pelmora::dialogs::font(this, QStringLiteral("Select a font"), m_selectedFont);
    ui->lineEdit_FontInformation->setText(m_selectedFont.family() + QLatin1Char('-')
                                          + QString::number(m_selectedFont.pointSize()) + QLatin1Char('-')
                                          + m_selectedFont.styleName());
    // Reads the form and rescales before redrawing so the new font is drawn at the current glyph
    // size.
    readGlyphSettings();
    rescaleGlyphImage();
    redraw(ui->lineEdit_CharCode->text());
}

void MainWindow::on_pushButton_3_clicked()
{
    const int index = ui->comboBox_ShowBy->currentIndex();
    // Only the two ShowBy choices redraw; an index of −1 returns without touching the preview.
    if (index != 0 && index != 1)
        return;
    readGlyphSettings();
    rescaleGlyphImage();
    redraw(previewText());
}

void MainWindow::on_verticalScrollBar_valueChanged(int)
{
    const int v = ui->verticalScrollBar->value();
    // Position 33 means y0 = 0, so the initial 26 gives −7; the horizontal bar uses 25 instead, so
    // position 30 gives x0 = 5.
    m_settings.y0 = v - 33;
    appendLog(QStringLiteral("y0=") + QString::number(m_settings.y0) + QStringLiteral(",pos=") + QString::number(v));
    redraw(previewText());
}

void MainWindow::on_horizontalScrollBar_valueChanged(int)
{
    const int v = ui->horizontalScrollBar->value();
    m_settings.x0 = v - 25;
    appendLog(QStringLiteral("x0=") + QString::number(m_settings.x0) + QStringLiteral(",pos=") + QString::number(v));
    redraw(previewText());
}

QString MainWindow::askFontSavePath()
{
    // An empty result means the dialog was cancelled; m_lastFolder moves only to the folder of a
    // chosen file.
    const QString path = pelmora::dialogs::saveFileName(this, QStringLiteral("Save bin files"),
                                                        m_lastFolder + QStringLiteral("./_Font_.bin"),
                                                        QStringLiteral("file(*.bin)"));
    if (!path.isEmpty())
        m_lastFolder = pelmora::pathDirectory(path);
    return path;
}

bool MainWindow::writeFontFile(const QString &path, const QByteArray &data)
{
    // Every failure is reported in a message box here, so callers only decide whether to show
    // their success message.
    if (path.isEmpty()) {
        showMessageBox(QStringLiteral("The file does not exist."));
        return false;
    }
    if (!pelmora::writeFileAtomically(path, data)) {
        showMessageBox(QStringLiteral("打开文件失败"));
        return false;
    }
    return true;
}

QString MainWindow::loadCharacterText()
{
    // Reads at most 64 MiB (64 << 20 bytes) as UTF-8; a cancelled dialog returns an empty string
    // without a message.
    const QString path = pelmora::dialogs::openFileName(this, QStringLiteral("Select command txt files"),
                                                        m_lastFolder + QStringLiteral("//*.txt"),
                                                        QStringLiteral("file(*.txt)"));
    if (path.isEmpty())
        return QString();
    QByteArray bytes;
    if (!pelmora::readWholeFile(path, &bytes, qint64(64) << 20)) {
        showMessageBox(QStringLiteral("Read fail,please check the path!"));
        return QString();
    }
    QString text;
    // Each line is simplified and the lines are joined with nothing between them: "a b\n c\r"
    // becomes "a bc", so line breaks and carriage returns never become characters of the font.
    for (const QString &line : QString::fromUtf8(bytes).split(QLatin1Char('\n')))
        text += line.simplified();
    return text;
}

bool MainWindow::refuseStart()
{
    // progressReporter pumps the event loop during a make, so the make buttons can be clicked
    // while one runs; m_making turns such clicks away.
    if (!m_making)
        return false;
    showMessageBox(QStringLiteral("A font is being made; wait until it ends."));
    return true;
}

bool MainWindow::refuseGlyphSize()
{
    // Both sides must lie within 0..kMaxGlyphSize, the same range the previews clamp to.
    if (m_settings.width <= kMaxGlyphSize && m_settings.height <= kMaxGlyphSize && m_settings.width >= 0
        && m_settings.height >= 0)
        return false;
    showMessageBox(QStringLiteral("Glyph width and height must not exceed 255."));
    return true;
}

bool MainWindow::refuseFileSize(fb::Encoding encoding, int characterCount)
{
    // The expected size is computed from the request the maker would get, the encoding and the
    // character count; an empty refusal text means the size is acceptable.
    const QString refusal = fontFileSizeRefusal(fontFileSize(fontRequest(), encoding, characterCount));
    if (refusal.isEmpty())
        return false;
    showMessageBox(refusal);
    return true;
}

FontRequest MainWindow::fontRequest() const
{
    // Snapshot handed to the makers: m_settings with bold and italic from the checkboxes, pixel
    // formats above 4 reset to 0, the space divisor, and the code range last parsed by Make Font
    // (0 and 0 until then).
    FontRequest request;
    request.font = m_selectedFont;
    request.settings = m_settings;
    request.settings.bold = ui->checkBox_SetBold->isChecked();
    request.settings.italic = ui->checkBox_SetItalic->isChecked();
    if (request.settings.pixelFormat > 4)
        request.settings.pixelFormat = 0;
    request.spaceDivisor = m_spaceDivisor;
    request.startCode = m_startCode;
    request.endCode = m_endCode;
    return request;
}

ProgressFn MainWindow::progressReporter()
{
    // The lambda captures this, so it must not outlive the window; processEvents repaints the bar
    // and lets other events in, which refuseStart guards against.
    return [this](int value) {
        ui->progressBar->setValue(value);
        QCoreApplication::processEvents();
    };
}

void MainWindow::on_pushButton_Ascii_clicked()
{
    if (refuseStart())
        return;
    const QString path = askFontSavePath();
    // Both make buttons are disabled as soon as the path dialog closes, and every return below
    // re-enables them through enableButtons.
    ui->pushButton_MakeFont->setEnabled(false);
    ui->pushButton_Ascii->setEnabled(false);
    auto enableButtons = [this] {
        ui->pushButton_MakeFont->setEnabled(true);
        ui->pushButton_Ascii->setEnabled(true);
    };
    if (path.isEmpty()) {
        showMessageBox(QStringLiteral("Can't save to this file."));
        enableButtons();
        return;
    }
    // Settings are read and the space setting applied before refuseGlyphSize, which checks
    // m_settings.
    readGlyphSettings();
    applySpaceSetting();
    if (refuseGlyphSize()) {
        enableButtons();
        return;
    }
    rescaleGlyphImage();
    ui->progressBar->setValue(0);
    // m_making is set only around the maker call, and checkBox_Left stays checked for exactly that
    // time; writing the file and the messages run with both cleared.
    m_making = true;
    ui->checkBox_Left->setChecked(true);
    const QByteArray file = makeAsciiFont(fontRequest(), progressReporter());
    ui->checkBox_Left->setChecked(false);
    m_making = false;
    const bool written = writeFontFile(path, file);
    ui->progressBar->setValue(100);
    enableButtons();
    if (written)
        showMessageBox(QStringLiteral("UniCode Font Lib ok"));
    ui->progressBar->setValue(0);
}

void MainWindow::on_pushButton_String_clicked()
{
    if (refuseStart())
        return;
    readGlyphSettings();
    rescaleGlyphImage();
    // Switching to index 3 also makes the auto-connected slot refill the code fields with the
    // Unicode defaults 0x4E00 and 0x9FA5.
    ui->comboBox_FCode->setCurrentIndex(3);
    ui->checkBox_Left->setChecked(true);
    // The text file is asked for before the save path: a cancelled text dialog still leads to the
    // save dialog, and the empty character list then ends the run at the check below without a
    // message.
    const QString text = loadCharacterText();
    const QVector<ushort> characters = stringFontCharacters(text);
    const QString path = askFontSavePath();
    if (path.isEmpty()) {
        showMessageBox(QStringLiteral("Can't save to this file."));
        ui->checkBox_Left->setChecked(false);
        return;
    }
    ui->pushButton_String->setEnabled(false);
    auto finish = [this] {
        ui->checkBox_Left->setChecked(false);
        ui->pushButton_String->setEnabled(true);
    };
    if (characters.isEmpty()) {
        finish();
        return;
    }
    if (refuseGlyphSize()) {
        finish();
        return;
    }
    // More than 0xFFFF (65535) characters are refused before the file-size check.
    if (characters.size() > 0xFFFF) {
        showMessageBox(QStringLiteral("A string font holds at most 65535 characters."));
        finish();
        return;
    }
    if (refuseFileSize(fb::String, characters.size())) {
        finish();
        return;
    }
    ui->progressBar->setValue(0);
    m_making = true;
    const QByteArray file = makeStringFont(fontRequest(), characters, progressReporter());
    m_making = false;
    const bool written = writeFontFile(path, file);
    ui->progressBar->setValue(100);
    // Pumps events once so the full bar is painted before the message box appears.
    QCoreApplication::processEvents();
    if (written)
        showMessageBox(QStringLiteral("String Font bin ok"));
    finish();
}

void MainWindow::on_pushButton_MakeFont_clicked()
{
    if (refuseStart())
        return;
    // Each code field needs at least four characters before codeOfField parses it; equal start and
    // end codes pass, giving a range of one code.
    if (ui->lineEdit_SCode->text().size() < 4) {
        showMessageBox(QStringLiteral("Start code number is less 4."));
        return;
    }
    m_startCode = codeOfField(ui->lineEdit_SCode->text());
    if (ui->lineEdit_ECode->text().size() < 4) {
        showMessageBox(QStringLiteral("End code number is less 4."));
        return;
    }
    m_endCode = codeOfField(ui->lineEdit_ECode->text());
    if (m_endCode < m_startCode) {
        showMessageBox(QStringLiteral("Error for start code > end code. And stop."));
        return;
    }
    readGlyphSettings();
    if (refuseGlyphSize())
        return;
    rescaleGlyphImage();
    ui->pushButton_MakeFont->setEnabled(false);
    ui->pushButton_Ascii->setEnabled(false);
    applySpaceSetting();
    // Index 3 makes a Unicode font, 2 GBK and 1 BIG5; any other index, including −1, falls to
    // GB2312.
    switch (ui->comboBox_FCode->currentIndex()) {
    case 3: makeUnicodeFont(); break;
    case 2: makeCodePageFont(fb::GBK); break;
    case 1: makeCodePageFont(fb::BIG5); break;
    default: makeCodePageFont(fb::GB2312); break;
    }
    // Reached after either maker returns, also when it refused or was cancelled, so the buttons
    // are always re-enabled here.
    ui->pushButton_MakeFont->setEnabled(true);
    ui->pushButton_Ascii->setEnabled(true);
    ui->progressBar->setValue(0);
}

void MainWindow::makeCodePageFont(fb::Encoding encoding)
{
    // The code range is checked before the file size and both before the save dialog, so a refused
    // range never asks for a path.
    const QString refusal = codePageRangeRefusal(encoding, m_startCode, m_endCode);
    if (!refusal.isEmpty()) {
        showMessageBox(refusal);
        return;
    }
    if (refuseFileSize(encoding))
        return;
    const QString path = askFontSavePath();
    if (path.isEmpty()) {
        showMessageBox(QStringLiteral("Can't save to this file."));
        return;
    }
    // The lead byte is the high byte of the code: 0xA1A0 gives A1.
    const QString startLead = hexCodeText(uint(m_startCode >> 8), 2);
    const QString endLead = hexCodeText(uint(m_endCode >> 8), 2);
    if (encoding == fb::GB2312) {
        // Only a GB2312 make clears the log first.
        ui->textEdit->clear();
        appendLog(QStringLiteral("page:") + startLead + QStringLiteral(",endpage:") + endLead);
    } else {
        // maxPage is one past the last lead byte: 0xFEBF gives FF.
        appendLog(QStringLiteral("maxPage=") + hexCodeText(uint((m_endCode >> 8) + 1), 2)
                  + QStringLiteral(",minPage=") + startLead);
    }
    ui->progressBar->setValue(0);
    m_making = true;
    ui->checkBox_Left->setChecked(true);
    QString widthList;
    const QByteArray file = glyvar::makeCodePageFont(fontRequest(), encoding, progressReporter(), &widthList);
    ui->checkBox_Left->setChecked(false);
    m_making = false;
    const bool written = writeFontFile(path, file);
    // For GBK the width list filled by the maker replaces the whole log text.
    if (encoding == fb::GBK)
        ui->textEdit->setPlainText(widthList);
    ui->progressBar->setValue(100);
    if (written) {
        showMessageBox(encoding == fb::GB2312 ? QStringLiteral("GB2312 Font Lib ok")
                       : encoding == fb::BIG5 ? QStringLiteral("BIG5 Font Lib ok")
                                              : QStringLiteral("GBK Font Lib ok"));
    }
}

void MainWindow::makeUnicodeFont()
{
    // The size check uses fb::UnicodeWidth and runs before the save dialog.
    if (refuseFileSize(fb::UnicodeWidth))
        return;
    const QString path = askFontSavePath();
    if (path.isEmpty()) {
        showMessageBox(QStringLiteral("Can't save to this file."));
        return;
    }
    appendLog(QStringLiteral("Unicode start:") + hexCodeText(uint(m_startCode), 4));
    appendLog(QStringLiteral("Unicode end:") + hexCodeText(uint(m_endCode), 4));
    // Counts both ends: 0x4E00..0x9FA5 gives 20902 codes.
    appendLog(QStringLiteral("Unicode nmuber:") + QString::number(m_endCode - m_startCode + 1));
    ui->progressBar->setValue(0);
    m_making = true;
    ui->checkBox_Left->setChecked(true);
    const QByteArray file = glyvar::makeUnicodeFont(fontRequest(), progressReporter());
    ui->checkBox_Left->setChecked(false);
    m_making = false;
    const bool written = writeFontFile(path, file);
    ui->progressBar->setValue(100);
    if (written)
        showMessageBox(QStringLiteral("UniCode Font Lib ok"));
}

}  // namespace glyvar

#pragma once

#include "tools/fontmaker/fontmaking.h"
#include "tools/fontmaker/glyphrender.h"

#include <QFont>
#include <QImage>
#include <QMainWindow>
#include <memory>

namespace glyvar {

namespace Ui {
class MainWindow;
}

// The main window of Glyvar: font, glyph size, pixel format and drawing options, two
// previews of one character, and the makers of the font files.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void showMessageBox(const QString &text);
    // Window state the previews and makers read; exposed for tests.
    const QFont &selectedFont() const { return m_selectedFont; }
    const QImage &glyphImage() const { return m_glyphImage; }
    const QImage &previewImage() const { return m_previewImage; }
    GlyphSettings glyphSettings() const { return m_settings; }
    int spaceDivisor() const { return m_spaceDivisor; }
    bool isMaking() const { return m_making; }

private slots:
    void on_pushButton_SelectFont_clicked();
    void on_pushButton_MakeFont_clicked();
    void on_pushButton_Ascii_clicked();
    void on_pushButton_String_clicked();
    void on_comboBox_FCode_currentIndexChanged(int index);
    void on_verticalScrollBar_valueChanged(int value);
    void on_horizontalScrollBar_valueChanged(int value);
    void on_pushButton_3_clicked();
    void OnSelectChanged();

private:
    void readGlyphSettings();
    void applySpaceSetting();
    void rescaleGlyphImage();
    void drawCharacterGlyph(const QString &text);
    QString previewText() const;
    QSize previewGlyphSize();
    void redraw(const QString &text);
    void drawSystemPattern();
    void drawUserPattern();
    void showPattern(QLabel *label);
    QString askFontSavePath();
    bool writeFontFile(const QString &path, const QByteArray &data);
    QString loadCharacterText();
    void appendLog(const QString &line);
    // Refuses a start while a maker runs, and glyph sizes the file cannot record.
    bool refuseStart();
    bool refuseGlyphSize();
    FontRequest fontRequest() const;
    ProgressFn progressReporter();
    void makeCodePageFont(pelmora::fontbin::Encoding encoding);
    void makeUnicodeFont();

    std::unique_ptr<Ui::MainWindow> ui;
    QFont m_selectedFont;
    QImage m_previewImage;
    QImage m_glyphImage;
    QString m_lastFolder;
    int m_spaceDivisor = 3;
    GlyphSettings m_settings;
    int m_previewWidth = 129;
    int m_previewHeight = 129;
    int m_startCode = 0;
    int m_endCode = 0;
    const int m_defaultStartCodes[4] = {0xA1A0, 0xA140, 0x8140, 0x4E00};
    const int m_defaultEndCodes[4] = {0xF7FE, 0xF9FF, 0xFEBF, 0x9FA5};
    bool m_making = false;
};

}  // namespace glyvar

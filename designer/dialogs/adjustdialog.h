#pragma once
// The widget adjustment dialog: one part of a widget (a touch area, a bar, a knob, a prompt
// number, a keyboard or pop-up position, a pivot) shown as the touch label over a backdrop,
// moved and resized with the mouse or typed into six boxes. The main window sends it a
// request (the widget's name with ":touch" or ":sIcon", or the widget's whole line); OK
// writes the values into the kind's work record and answers with the request, Cancel,
// Escape and the title bar's close button answer with the empty text. Each answer comes
// with one request to remove the window's background mask.
//
// The numbers live in AdjustArithmetic; the set-up and write-back of each kind in
// adjustrequests.cpp.

#include "designer/common/pageinfoline.h"
#include "designer/dialogs/adjustarithmetic.h"
#include "designer/dialogs/hosteddialog.h"

#include <QImage>
#include <QStringList>

#include <functional>

class QLabel;

namespace Ui {
class AdjustDialogForm;
}

namespace kestrune {

// What the dialog reads of the main window at each request.
struct AdjustContext {
    float zoom = 1.0f;         // the canvas zoom
    QStringList pageInfoList;  // the project's pages, one PageInfoLine each
    int openPage = -1;         // the page being edited
    QString normalStyle;       // the look of a widget label, and of a selected one
    QString selectedStyle;
};

class Dialog : public OnceClosingDialog
{
    Q_OBJECT
public:
    explicit Dialog(QWidget *parent = nullptr);
    ~Dialog() override;

    // Where the dialog reads the zoom, the pages and the looks; asked once per request.
    void setContextSource(std::function<AdjustContext()> source);

    void setTextsChinese();
    void setTextsEnglish();
    void switchToChinese() override { setTextsChinese(); }
    void switchToEnglish() override { setTextsEnglish(); }

    // The page fields of a PageInfoLine ("Page" id4 ":" picture or RGBColor(...) ";" user
    // name ";" colour ";"), read by parsePageInfoLine.
    void readPageInfo(const QString &line);
    // The page's picture from the project's Picture/ folder; a screen-size picture in the
    // page colour for a page without picture, opaque black when the file cannot be read.
    QImage loadPicture() const;

    // What a test reads and drives.
    const AdjustArithmetic &values() const { return m_values; }
    QString requestText() const { return m_requestText; }
    QLabel *touchLabel() const { return m_touchLabel; }
    QLabel *backdropLabel() const;
    int pageInfoNumber() const { return m_pageInfo.pageId; }
    QString pageInfoPicture() const { return m_pageInfo.pageImage; }
    QString pageInfoColor() const { return m_pageInfo.pageColor; }

signals:
    void Update_to_MainWindow(QString text);
    void Background_mask_Close_Signal();

public slots:
    void Update_from_MainWindow(QString text);

private slots:
    void on_pushButton_clicked();
    void on_pushButton_Cancel_clicked();
    void on_lineEdit_X_editingFinished();
    void on_lineEdit_Y_editingFinished();
    void on_lineEdit_W_editingFinished();
    void on_lineEdit_H_editingFinished();
    void on_lineEdit_CenX_editingFinished();
    void on_lineEdit_CenY_editingFinished();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    // Escape or the title bar's close button: a Cancel.
    void abandon() override;

private:
    void refreshBoxes();
    void placeTouchLabel();
    void afterTyped(bool changed);
    void setLabelStyle(QLabel *label, bool selected);

    // ---- adjustrequests.cpp: the set-up and write-back of each kind ----
    void setUpRequest();
    void writeBack();
    QImage scaled(const QImage &image) const;
    void showBackdrop(const QImage &image, bool styled = true);
    void showCompositeBackdrop(const QImage &preview);
    void pictureTouchLabel(const QImage &picture, int x, int y);
    void boxTouchLabel(int x, int y, int w, int h);
    void alignedTouchLabel(const QImage &number, quint16 anchorX, quint16 y, const QString &alignment);
    void pivotMarker(quint16 pivotX, quint16 pivotY);
    void finishTouchLabel();
    QImage pagePicture(const QString &pageField);
    int fontHeight(const QString &fontField) const;
    void placePage(const QString &pageField, int x, int y);
    void placeTextBox(const QString &pageField, int x, int y, const QString &fontField);

    Ui::AdjustDialogForm *ui;
    QLabel *m_touchLabel = nullptr;
    QLabel *m_selectedLabel = nullptr;
    AdjustArithmetic m_values;
    QString m_requestText;
    std::function<AdjustContext()> m_contextSource;
    AdjustContext m_context;

    PageInfo m_pageInfo;
};

}  // namespace kestrune

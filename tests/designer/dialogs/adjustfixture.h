#pragma once
// The adjustment dialog shown over a temporary project folder at a zoom, its answers and
// mask requests counted, with the steps a user takes in it: a typed box, a mouse event.

#include "designer/common/designerstate.h"
#include "designer/dialogs/adjustdialog.h"
#include "designer/kinds/slider/slider.h"
#include "designer/window/propertyapply.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace adjusttest {

using namespace kestrune;

// A shown dialog over a temporary project folder, at a zoom, answering into two spies.
struct Fixture {
    QTemporaryDir folder;
    AdjustContext context;
    Dialog dialog;
    QSignalSpy answers{&dialog, &Dialog::Update_to_MainWindow};
    QSignalSpy masks{&dialog, &Dialog::Background_mask_Close_Signal};

    explicit Fixture(float zoom = 1.0f)
    {
        resetDesignerState();
        resetPropertyEditState();
        projectDir = folder.path() + QLatin1Char('/');
        designWidth = 800;
        designHeight = 480;
        context.zoom = zoom;
        context.normalStyle = QStringLiteral("background-color: rgba(255, 255, 160, 96);");
        context.selectedStyle = QStringLiteral("background-color: rgba(255, 180, 0, 128);");
        dialog.setContextSource([this] { return context; });
        slider_workRecord = SliderRecord();
    }
    ~Fixture() { slider_workRecord = SliderRecord(); }

    // A slider of 300 x 60 whose touch area is (5, 6) 40 x 20, its touch area requested.
    void sliderTouch()
    {
        SliderRecord &r = slider_workRecord;
        r.objectName = QStringLiteral("slider_1");
        r.w = 300;
        r.h = 60;
        r.touch_X = 5;
        r.touch_Y = 6;
        r.touch_W = 40;
        r.touch_H = 20;
        dialog.Update_from_MainWindow(QStringLiteral("slider_1:touch"));
        dialog.show();
    }

    QLineEdit *box(const char *name) const { return dialog.findChild<QLineEdit *>(QLatin1String(name)); }
    void type(const char *name, const QString &text)
    {
        box(name)->setText(text);
        emit box(name)->editingFinished();
    }

    void mouse(QEvent::Type type, const QPoint &at, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, dialog.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &event);
    }
    // The dialog's point of a point of the touch label.
    QPoint onTouch(const QPoint &inLabel) const { return dialog.touchLabel()->mapTo(&dialog, inLabel); }
};

}  // namespace adjusttest

#pragma once
// The real main window, offscreen, over a project in a temporary folder (one colour page,
// a font made by the font maker's library as FontBin/01_Font16.bin), with its dialogs
// scripted: add a widget, double-click a row of its parameter table, type into a cell,
// read its page line, step back through the snapshots, build the flash image.

#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/project/pageproperties.h"
#include "designer/project/snapshots.h"
#include "designer/kinds/canvasslots.h"
#include "designer/window/mainwindow.h"
#include "tests/designer/flash/buildfixture.h"
#include "tests/designer/window/windowinput.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace texteditorstest {

struct Window {
    buildtest::Project project;
    pelmora::test::ScriptedDialogs dialogs;
    std::unique_ptr<kestrune::MainWindow> window;

    Window()
    {
        using namespace kestrune;
        resetCanvasSlots();
        resetResourceLists();
        project.writeFont(1, buildtest::asciiFont());
        window = std::make_unique<MainWindow>(nullptr, project.programs.path());
        projectDir = project.dir.path() + QLatin1Char('/');
        projectFilePath = project.dir.path() + QStringLiteral("/Demo.uiprj");
        designWidth = 800;
        designHeight = 480;
        ProjectSession &s = window->projectSession();
        s.programDirOverride = project.programs.path();
        s.pageInfoList = QStringList{QStringLiteral("Page0000:RGBColor(0,0,255);A;RGBColor(0,0,255);")};
        s.fillPageTable();
        s.currentPageIndex = 0;
        s.pageProperties = PageProperties();
        s.pageProperties.pageColor = QStringLiteral("RGBColor(0,0,255)");
        s.pageLines = QStringList{pageHeaderLine(s.pageProperties)};
        window->reloadPageView();
        // As loading the page sets them (reloadPageView sets only the page's properties).
        window->setPageSize(QSize(s.pageProperties.pageWidth, s.pageProperties.pageHeight));
    }

    // Adds a widget of the Add name at the canvas rectangle; its object name.
    QString add(const char *addName, const QRect &rect = QRect(10, 10, 200, 40))
    {
        window->canvas().newWidgetRect = rect;
        window->createWidgetAtClick(QLatin1String(addName));
        return window->canvas().currentWidget ? window->canvas().currentWidget->objectName() : QString();
    }

    void doubleClick(int row) { kestrune::test::doubleClickRow(*window, row); }
    // Types text into a row's value cell as a user does, ending with Enter.
    void type(int row, const QString &text) { kestrune::test::typeIntoRow(*window, row, text); }

    void trigger(const char *action) { window->findChild<QAction *>(QLatin1String(action))->trigger(); }
    // Steps back through the page's design snapshots.
    void undo(int steps)
    {
        for (int i = 0; i < steps; ++i)
            trigger("actionLastPageDesign");
    }

    // Builds the flash image through the window's action; the image, empty when none was written.
    QByteArray build()
    {
        trigger("actionMake_bin");
        QFile file(project.path(QStringLiteral("Pelmora_Flash.bin")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString cell(int row) const { return window->parameterModel()->index(row, 1).data().toString(); }

    QString line(const QString &name) const
    {
        for (const QString &l : window->projectSession().pageLines) {
            if (l.startsWith(name + QLatin1Char(':')))
                return l;
        }
        return QString();
    }

    QImage canvasPicture(const QString &name) const
    {
        const auto *label = window->findChild<QLabel *>(name);
        return label ? label->pixmap(Qt::ReturnByValue).toImage() : QImage();
    }
};

}  // namespace texteditorstest

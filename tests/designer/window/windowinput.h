#pragma once
// What a user does in the designer's window, for the tests that drive the real window:
// mouse events on the canvas, a double click on a row of the parameter table, text typed
// into a row's cell, and where a widget's line places it.

#include "designer/kinds/kinds.h"
#include "designer/window/mainwindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace kestrune::test {

// A mouse event at a canvas position (canvas pixels), with the left button.
inline void canvasMouse(MainWindow &window, QEvent::Type type, const QPoint &at)
{
    auto *canvas = window.findChild<QLabel *>(QStringLiteral("label_Show"));
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, canvas->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
}

// A press, a move halfway, a move to the end and the release there.
inline void canvasDrag(MainWindow &window, const QPoint &from, const QPoint &to)
{
    canvasMouse(window, QEvent::MouseButtonPress, from);
    canvasMouse(window, QEvent::MouseMove, (from + to) / 2);
    canvasMouse(window, QEvent::MouseMove, to);
    canvasMouse(window, QEvent::MouseButtonRelease, to);
}

// A double click on the value cell of a row of the parameter table.
inline void doubleClickRow(MainWindow &window, int row)
{
    auto *view = window.findChild<QTableView *>(QStringLiteral("tableView_Para"));
    const QModelIndex index = window.parameterModel()->index(row, 1);
    view->setCurrentIndex(index);
    QMetaObject::invokeMethod(&window, "on_tableView_Para_doubleClicked", Q_ARG(QModelIndex, index));
}

// Types text into a row's value cell through the view's own cell editor and ends the edit
// with Enter, as a user does after a double click on the cell; the closing editor applies
// the table.
inline void typeIntoRow(MainWindow &window, int row, const QString &text)
{
    auto *view = window.findChild<QTableView *>(QStringLiteral("tableView_Para"));
    const QModelIndex index = window.parameterModel()->index(row, 1);
    QVERIFY(index.isValid());
    view->setCurrentIndex(index);
    view->edit(index);
    auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(index));
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits and closes its editor through a queued call.
    QCoreApplication::processEvents();
}

// X, Y, W and H of the widget's line among the lines; an empty rectangle when none.
inline QRect geometryOf(const QStringList &lines, const QString &name)
{
    for (const QString &line : lines) {
        if (!line.startsWith(name + QLatin1Char(':')))
            continue;
        WidgetPlacement p;
        kindOf(line, kindTestOrder()).kind->readPlacement(line, &p);
        return QRect(p.x, p.y, p.w, p.h);
    }
    return QRect();
}

}  // namespace kestrune::test

#pragma once
// What the row-editor tests of the picture, touch, menu and keyboard kinds share: a row
// of a kind's table and the label its paramTable gives it, a double click whose chooser
// the test answers, and the request a double click sends to the adjustment dialog.

#include "designer/dialogs/adjustdialog.h"
#include "designer/dialogs/hosteddialogs.h"
#include "designer/kinds/kinds.h"
#include "designer/window/propertyapply.h"
#include "shared/optionlists.h"
#include "tests/designer/window/texteditorsfixture.h"

#include <QSignalSpy>
#include <QTextEdit>

namespace roweditorstest {

using texteditorstest::Window;
using pelmora::dialogs::Kind;

// A row and the label that the kind's table shows for it in English (the Chinese keys of
// cnkeyB in both languages).
struct KeyRow {
    int row;
    QString label;
};

// The labels of column 0 of the kind's table, as its paramTable fills it for the work record.
inline QStringList tableLabels(const kestrune::KindDescriptor &kind, int languageIndex = 0)
{
    QStandardItemModel model;
    kind.paramTable(&model, languageIndex);
    QStringList labels;
    for (int row = 0; row < model.rowCount(); ++row)
        labels << model.index(row, 0).data().toString();
    return labels;
}

// One double click on a row with a chooser: the menu's items (the list's first `count`),
// the colour dialog's title, or the file dialog's folder and filter; the answer given and
// the cell after the apply.
struct ChooserCase {
    enum How { Menu, Colour, File };
    const char *addName;
    int row;
    How how;
    QStringList offered;  // Menu: items; Colour: {title}; File: {folder below the project, filter}
    QString answer;       // Menu: item; Colour: "#RRGGBB"; File: path below the project
    QString stored;
};

inline QStringList menuOf(pelmora::OptionList list, int count = -1)
{
    const QStringList &items = pelmora::optionItems(list);
    return count < 0 ? items : QStringList(items.mid(0, count));
}

// Double-clicks the row of the widget just added and answers its chooser; checks what was
// offered, that the answer stands in the cell and that the widget's line changed.
inline void runChooserCase(const ChooserCase &c)
{
    Window w;
    const QString name = w.add(c.addName);
    QVERIFY(!name.isEmpty());
    const QString lineBefore = w.line(name);
    switch (c.how) {
    case ChooserCase::Menu: w.dialogs.answerText(c.answer); break;
    case ChooserCase::Colour: w.dialogs.answerColor(QColor(c.answer)); break;
    case ChooserCase::File: w.dialogs.answerText(kestrune::projectDir + c.answer); break;
    }
    w.doubleClick(c.row);
    QVERIFY2(!w.dialogs.pendingAnswers(), "no chooser opened");
    const auto &asked = w.dialogs.last();
    switch (c.how) {
    case ChooserCase::Menu:
        QCOMPARE(asked.kind, Kind::Menu);
        QCOMPARE(asked.request.items, c.offered);
        break;
    case ChooserCase::Colour:
        QCOMPARE(asked.kind, Kind::Color);
        QCOMPARE(asked.title, c.offered.value(0));
        break;
    case ChooserCase::File:
        QCOMPARE(asked.kind, Kind::OpenFile);
        QCOMPARE(asked.request.directory, kestrune::projectDir + c.offered.value(0));
        QCOMPARE(asked.request.filter, c.offered.value(1));
        break;
    }
    QCOMPARE(w.cell(c.row), c.stored);
    QVERIFY2(w.line(name) != lineBefore, "the widget's line did not change");
}

// Records what the window sends to the adjustment dialog.
struct AdjustmentSpy {
    explicit AdjustmentSpy(Window &w) : spy(w.window.get(), SIGNAL(Update_to_Dialog(QString))) {}
    int count() const { return spy.count(); }
    QString request() const { return spy.isEmpty() ? QString() : spy.last().at(0).toString(); }
    QSignalSpy spy;
};

// A double click on the row that opens nothing: no chooser, no request, the cell and the
// line as they were.
inline void checkOpensNothing(Window &w, const QString &name, int row)
{
    AdjustmentSpy adjustment(w);
    const int asked = w.dialogs.count();
    const QString cell = w.cell(row);
    const QString line = w.line(name);
    w.doubleClick(row);
    QCOMPARE(w.dialogs.count(), asked);
    QCOMPARE(adjustment.count(), 0);
    QCOMPARE(w.cell(row), cell);
    QCOMPARE(w.line(name), line);
}

// A widget of the add action's kind whose rows all open nothing.
inline void checkRowsOpenNothing(const QString &addName, const QVector<int> &rows)
{
    Window w;
    const QString name = w.add(qPrintable(addName));
    for (int row : rows) {
        checkOpensNothing(w, name, row);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QString("row %1 opened something").arg(row)));
    }
}

// Whether a message box with the title and the text (inside the house style's markup) was shown.
inline bool messageShown(const Window &w, const QString &title, const QString &text)
{
    for (const auto &record : w.dialogs.records()) {
        if (record.kind != Kind::Menu && record.title == title && record.text.contains(text))
            return true;
    }
    return false;
}

inline QString logText(const Window &w)
{
    return w.window->textEdit()->toPlainText();
}

}  // namespace roweditorstest

Q_DECLARE_METATYPE(roweditorstest::ChooserCase)
Q_DECLARE_METATYPE(QVector<roweditorstest::KeyRow>)

namespace roweditorstest {

// The kind whose widgets are named prefix + "_" + number.
inline const kestrune::KindDescriptor &kindNamed(const QString &prefix)
{
    return *kestrune::kindOf(prefix + QStringLiteral("_0"), kestrune::kindTestOrder()).kind;
}

// A picture row answered with a file: the name stored, or the empty text and a log line
// when the name carries no picture number. The row holds a picture before, so that a
// cleared cell shows.
struct PictureCase {
    const char *addName;
    int row;
    QString path;  // below the project folder
    QString stored;
    QString logged;  // the log line, empty for none
};

inline void runPictureCase(const PictureCase &c)
{
    Window w;
    const QString name = w.add(c.addName);
    QVERIFY(!name.isEmpty());
    const QString seed = QStringLiteral("0001_seed.png");
    w.dialogs.answerText(kestrune::projectDir + QStringLiteral("Icon/") + seed);
    w.doubleClick(c.row);
    QCOMPARE(w.cell(c.row), seed);
    QVERIFY(w.line(name).contains(seed));

    w.dialogs.answerText(kestrune::projectDir + c.path);
    w.doubleClick(c.row);
    QVERIFY(!w.dialogs.pendingAnswers());
    QCOMPARE(w.cell(c.row), c.stored);
    QVERIFY2(!w.line(name).contains(seed), "the line keeps the old picture");
    if (!c.stored.isEmpty())
        QVERIFY(w.line(name).contains(c.stored));
    const QStringList errors =
        logText(w).split(QLatin1Char('\n')).filter(QStringLiteral(" index error!"));
    QCOMPARE(errors, c.logged.isEmpty() ? QStringList() : QStringList{c.logged});
}

// Rows answered before the double click under test: a file below the project ("Icon/...")
// or a menu item.
using Preparation = QVector<QPair<int, QString>>;

inline void prepareRows(Window &w, const Preparation &prepare)
{
    for (const auto &step : prepare) {
        w.dialogs.answerText(step.second.startsWith("Icon/") ? kestrune::projectDir + step.second : step.second);
        w.doubleClick(step.first);
        QCOMPARE(w.cell(step.first), step.second.section('/', -1));
    }
}

// What an adjustment row sends: request "line" is the widget's line, an empty request
// none, any other text follows the object name; mode -1 leaves the mode as it was;
// backdrop: the open page (plain blue) under the widget's 200 x 40 canvas rectangle
// replaces the backdrop, otherwise it stays.
inline void runAdjustmentCase(const QString &addName, const Preparation &prepare, int row, const QString &request,
                              int mode, bool backdrop)
{
    using namespace kestrune;
    Window w;
    const QString name = w.add(qPrintable(addName));
    prepareRows(w, prepare);
    if (QTest::currentTestFailed())
        return;
    adjustDialogMode = 3;
    const QImage before(7, 7, QImage::Format_ARGB32);
    adjustBackdrop = before;
    const QString line = w.line(name);
    AdjustmentSpy adjustment(w);
    const int asked = w.dialogs.count();
    w.doubleClick(row);
    QCOMPARE(w.dialogs.count(), asked);
    if (request.isEmpty()) {
        QCOMPARE(adjustment.count(), 0);
        QCOMPARE(adjustDialogMode, 3);
        return;
    }
    QCOMPARE(adjustment.count(), 1);
    QCOMPARE(adjustment.request(), request == "line" ? line : name + request);
    QCOMPARE(adjustDialogMode, mode < 0 ? 3 : mode);
    QCOMPARE(w.line(name), line);  // nothing written until the dialog answers
    w.window->hostedDialogs().adjust->hide();
    if (!backdrop) {
        QCOMPARE(adjustBackdrop, before);
        return;
    }
    QCOMPARE(adjustBackdrop.size(), QSize(200, 40));
    QCOMPARE(adjustBackdrop.pixelColor(100, 20), QColor(0, 0, 255));
}

}  // namespace roweditorstest

Q_DECLARE_METATYPE(roweditorstest::PictureCase)
Q_DECLARE_METATYPE(roweditorstest::Preparation)

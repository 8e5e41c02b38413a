// Opens a one-page project whose page holds one outsize widget in the designer window and
// prints the milliseconds the open took; run it under /usr/bin/time -v for the peak memory.
//   bench_outsize_previews label [characters]     a label of that many characters (1,000,000)
//   bench_outsize_previews textroll [characters]  a textroll of that many characters
//   bench_outsize_previews slmenu [W]             a horizontal slide menu W wide (65535) over
//                                                 800 x 4096 pictures
//   bench_outsize_previews rProgress [side]       a ring progress of side x side (20000) at
//   bench_outsize_previews rtouch [side]          (0, 0) without pictures, selected on the
//                                                 canvas and its digit-position row double-
//                                                 clicked: prints the milliseconds until the
//                                                 adjustment dialog is open and the size of the
//                                                 page picture it was handed
// The page is 800 x 480, the font the bench project's 24-pixel ASCII font.
//   bench_outsize_previews panel [side]           a new project whose settings dialog is closed
//                                                 with side x side (30000) typed; then a page is
//                                                 added and the project built: prints the size
//                                                 the record, the design and the image took
#include "bench/benchproject.h"
#include "designer/common/designerstate.h"
#include "designer/dialogs/projectsettingdialog.h"
#include "designer/project/dialogscript.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectsession.h"
#include "designer/project/projectsettings.h"
#include "designer/dialogs/adjustdialog.h"
#include "designer/dialogs/adjuststate.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/rprogress/rprogress.h"
#include "designer/kinds/rtouch/rtouch.h"
#include "designer/kinds/textroll/textroll.h"
#include "designer/window/mainwindow.h"
#include "shared/settingsblock.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextStream>

using namespace kestrune;

namespace {

const QString pageHeader = QStringLiteral("Page:Page0000,0x0000,,0x0000,,0x0000,,0x0000,,0x0000;RGBColor(0,0,0);P0000;"
                                          "Disable;0;0;Disable;");

QString textOf(int characters)
{
    QString text;
    text.reserve(characters);
    for (int i = 0; i < characters; ++i)
        text += QLatin1Char(char('A' + i % 26));
    return text;
}

// The line of a text widget of 600 x 40 at (10, 10) showing that many characters.
template <typename Record, typename ToLine>
QString textLine(const char *objectName, ToLine toCfgLine, int characters)
{
    Record r;
    r.objectName = r.name = QLatin1String(objectName);
    r.x = r.y = 10;
    r.w = 600;
    r.h = 40;
    r.defaultText = textOf(characters);
    QString line;
    toCfgLine(line, r);
    return line;
}

QString slmenuLine(int width)
{
    QImage picture(800, 4096, QImage::Format_RGB32);
    picture.fill(QColor(40, 80, 120));
    picture.save(projectDir + QStringLiteral("Icon/0001_bg.png"), "PNG");
    picture.fill(QColor(200, 120, 0));
    picture.save(projectDir + QStringLiteral("Icon/0002_fg.png"), "PNG");
    return QStringLiteral("slmenu_0:0x1000,0,0,%1,100,30,30,Horizontal,0002_fg.png,0001_bg.png,0,10,0,1,menu,Disable,1;")
        .arg(width);
}

// The line of a ring kind without pictures, side x side at (0, 0).
template <typename Record, typename ToLine>
QString ringLine(const char *objectName, ToLine toCfgLine, int side)
{
    Record r;
    r.objectName = r.name = QLatin1String(objectName);
    r.slot = 0;
    r.w = r.h = qint16(side);
    QString line;
    toCfgLine(line, r);
    return line;
}

// The digit-position row of the ring kinds, which opens the adjustment dialog over the
// page under the widget.
int digitRowOf(const QString &kind)
{
    return kind == QLatin1String("rtouch") ? 16 : 14;
}

// A press and a release of the left button at a canvas position, as a click selects a widget.
void clickCanvas(MainWindow &window, const QPoint &at)
{
    auto *canvas = window.findChild<QLabel *>(QStringLiteral("label_Show"));
    QMouseEvent press(QEvent::MouseButtonPress, at, canvas->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(canvas, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, canvas->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(canvas, &release);
}

// Selects the ring widget and double-clicks its digit-position row; 0 when the dialog opened.
int openDigitAdjustment(MainWindow &window, const QString &kind, const QString &objectName)
{
    QTextStream out(stdout);
    window.show();
    QApplication::processEvents();
    clickCanvas(window, QPoint(5, 5));
    if (!window.canvas().currentWidget || window.canvas().currentWidget->objectName() != objectName) {
        out << "the click did not select " << objectName << "\n";
        return 1;
    }
    auto *view = window.findChild<QTableView *>(QStringLiteral("tableView_Para"));
    const QModelIndex index = window.parameterModel()->index(digitRowOf(kind), 1);
    QElapsedTimer timer;
    timer.start();
    view->setCurrentIndex(index);
    QMetaObject::invokeMethod(&window, "on_tableView_Para_doubleClicked", Q_ARG(QModelIndex, index));
    QApplication::processEvents();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    Dialog *dialog = window.hostedDialogs().adjust;
    if (!dialog || !dialog->isVisible()) {
        out << "the adjustment dialog did not open\n";
        return 1;
    }
    const QSize shown = dialog->backdropLabel()->size();
    out << kind << ' ' << objectName << ": digit row double-clicked, dialog open after " << ms
        << " ms; page under the widget " << adjustBackdrop.width() << " x " << adjustBackdrop.height()
        << ", dialog picture " << shown.width() << " x " << shown.height() << "\n";
    return 0;
}

// The panel side the image at path carries in its settings block (0 without an image).
QString imagePanelSize(const QString &path)
{
    namespace sb = pelmora::settingsblock;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no image");
    const QByteArray block = file.read(sb::kImageOffset + sb::kSize).mid(sb::kImageOffset);
    if (block.size() < sb::kSize)
        return QStringLiteral("no image");
    auto side = [&block](int at) { return quint8(block[at]) | (quint8(block[at + 1]) << 8); };
    return QStringLiteral("%1 x %2").arg(side(sb::kPanelWidth)).arg(side(sb::kPanelHeight));
}

int typedPanel(const QString &folder, const QString &side)
{
    QDir().mkpath(folder);
    QTemporaryDir programDir;
    MainWindow window(nullptr, programDir.path());
    DialogScript answers;  // nothing queued past the path: messages take their only button
    answers.queueText(folder + QStringLiteral("/New.uiprj"));
    window.findChild<QAction *>(QStringLiteral("actionNew_project"))->trigger();
    DialogProjectSetting *dialog = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        dialog = dialog ? dialog : qobject_cast<DialogProjectSetting *>(w);
    if (!dialog || !dialog->isVisible())
        return 1;
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_XSIZE"))->setText(side);
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_YSIZE"))->setText(side);
    QElapsedTimer timer;
    timer.start();
    dialog->close();
    window.addPage();
    window.findChild<QAction *>(QStringLiteral("actionMake_bin"))->trigger();
    QTextStream out(stdout);
    out << "typed " << side << " x " << side << ": record " << window.openProjectSettings().lineEdit_XSIZE << " x "
        << window.openProjectSettings().lineEdit_YSIZE << ", design " << designWidth << " x " << designHeight
        << ", image " << imagePanelSize(folder + QStringLiteral("/Pelmora_Flash.bin")) << " ("
        << double(timer.nsecsElapsed()) / 1e6 << " ms to close, add a page and build)\n";
    return 0;
}

}  // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString kind = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("label");
    const int amount = argc > 2                          ? atoi(argv[2])
                       : kind == QLatin1String("slmenu") ? 65535
                       : kind == QLatin1String("panel")  ? 30000
                       : kind == QLatin1String("rProgress") || kind == QLatin1String("rtouch") ? 20000
                                                         : 1000000;
    QTemporaryDir dir;
    QTemporaryDir programDir;
    if (!dir.isValid() || !programDir.isValid())
        return 1;
    const QString folder = dir.path() + QStringLiteral("/bench");
    if (kind == QLatin1String("panel"))
        return typedPanel(folder, QString::number(amount));
    startBenchProject(folder);
    QDir(folder).mkpath(QStringLiteral("Icon"));
    QString line;
    if (kind == QLatin1String("label"))
        line = textLine<LabelRecord>("label_0", label_toCfgLine, amount);
    else if (kind == QLatin1String("textroll"))
        line = textLine<TextrollRecord>("textroll_0", textroll_toCfgLine, amount);
    else if (kind == QLatin1String("slmenu"))
        line = slmenuLine(amount);
    else if (kind == QLatin1String("rProgress"))
        line = ringLine<RProgressRecord>("rProgress_0", rProgress_toCfgLine, amount);
    else if (kind == QLatin1String("rtouch"))
        line = ringLine<RtouchRecord>("rtouch_0", rtouch_toCfgLine, amount);
    else
        return 2;
    ProjectSession plain;
    writePageCfg(plain, pageCfgPath(projectDir, QStringLiteral("0000")), {pageHeader, line});
    const QString uiprj = folder + QStringLiteral("/Bench.uiprj");
    writePageCfg(plain, uiprj, {QStringLiteral("Page0000:RGBColor(0,0,0);P0000;")});
    ProjectSettings settings;
    QDateTime time = QDateTime::currentDateTime();
    QFile ini(folder + QStringLiteral("/Bench.ini"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write(projectIniBytes(settings, time));
    ini.close();
    line.clear();

    MainWindow window(nullptr, programDir.path());
    DialogScript answers;
    answers.queueText(uiprj);
    QAction *open = window.findChild<QAction *>(QStringLiteral("actionInput_uiprj"));
    QElapsedTimer timer;
    timer.start();
    open->trigger();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    QTextStream out(stdout);
    if (window.projectSession().pageLines.size() != 2) {
        out << "the page did not open:\n" << window.textEdit()->toPlainText().right(2000) << "\n";
        return 1;
    }
    out << kind << ' ' << amount << ": open and show the page " << ms << " ms\n";
    out.flush();
    if (kind == QLatin1String("rProgress") || kind == QLatin1String("rtouch"))
        return openDigitAdjustment(window, kind, kind + QStringLiteral("_0"));
    return 0;
}

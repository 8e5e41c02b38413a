#include "designer/common/memoryreuse.h"
#include "designer/window/mainwindow.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    kestrune::keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrune"));
    // The family is kept by name; where it is not installed, fontconfig picks the CJK
    // font that stands in for it.
    QFont font = QApplication::font();
    font.setPointSize(12);
    font.setFamily(QStringLiteral("Microsoft YaHei"));
    QApplication::setFont(font);
    kestrune::MainWindow window;
    window.show();
    // A command script (tests drive the real program with it) runs once the loop runs.
    const QString script = qEnvironmentVariable("KESTRUNE_SCRIPT");
    if (!script.isEmpty())
        QTimer::singleShot(0, &window, [&window, script] { window.runScript(script); });
    return app.exec();
}

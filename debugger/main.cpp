/*
 * Runs the debugger dialog in Qt's event loop; HidPacket is registered first so queued signals can
 * carry it.
 */
#include "debugger/dialog.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Talquist"));
    qRegisterMetaType<talquist::HidPacket>("HidPacket");
    int code = 0;
    {
        talquist::Dialog window;
        window.show();
        code = app.exec();
    }
    return code;
}

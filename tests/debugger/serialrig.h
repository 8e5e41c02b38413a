#pragma once
// A debugger window whose Uart tab has opened the near end of a socat pty pair, with
// the scripted module on the far end.

#include "debugger/dialog.h"
#include "ptypair.h"
#include "tests/support/scripteddialogs.h"

#include <QTemporaryDir>
#include <memory>

struct SerialRig {
    QTemporaryDir dir;
    PtyPair pty;
    ScriptedModule module;
    std::unique_ptr<talquist::Dialog> dialog;

    // Starts the pair and the module, builds and shows the window and opens the port
    // through its controls; false when any step fails.
    bool open();
};

// Declares the scripted dialogs and a rig that is open, skipping the test when socat is
// missing; every serial test of the debugger starts with it.
#define OPEN_SERIAL_RIG(rig, dialogs)                                                                              \
    if (!PtyPair::socatAvailable())                                                                                \
        QSKIP("socat is not installed");                                                                           \
    pelmora::test::ScriptedDialogs dialogs;                                                                        \
    SerialRig rig;                                                                                                 \
    QVERIFY(rig.open())

#pragma once
// A debugger window whose Uart tab has opened the near end of a socat pty pair, with
// the scripted module on the far end.

#include "debugger/dialog.h"
#include "ptypair.h"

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

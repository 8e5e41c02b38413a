// The main window's add-widget actions: each kind's Add action arms the add mode of its kind.
#include "designer/window/addactions.h"
#include "designer/window/mainwindow.h"
#include "designer/widgets/kinds.h"

#include <QAction>

namespace kestrune {

void MainWindow::connectAddActions()
{
    for (const KindDescriptor *kind : kindTable()) {
        for (const char *addName : {kind->createRule.addName, kind->createRule.modeOneAddName}) {
            const AddActionRow *row = addActionRowForAddName(addName);
            if (!row)
                continue;
            QAction *action = findChild<QAction *>(QLatin1String(row->action));
            if (action)
                connect(action, &QAction::triggered, this, [this, row] { armAddWidget(*row); });
        }
    }
}

}  // namespace kestrune

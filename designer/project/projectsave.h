#pragma once
// Saving the whole project, "Save all", "New project" and the question before the
// designer window closes.

#include <QString>
#include <functional>

namespace kestrune {

class ProjectSession;
struct ProjectSettings;

// Writes the open page from pageLines, every other edited page from its newest snapshot,
// then the page list and the settings file. A snapshot that cannot be read or holds no
// record leaves the page file as it is (logged). False when any write failed.
bool saveProject(ProjectSession &session, const ProjectSettings &settings);

// "Save all" (the main window's on_actionSave_All_triggered): logs, saves when a page is
// open, clears backupRestoreMode.
bool saveAll(ProjectSession &session, const ProjectSettings &settings);

// The file dialog for a new project's .uiprj; empty when cancelled or not a .uiprj name.
QString askUiprjSavePath(ProjectSession &session);

// "New project" (the main window's on_actionNew_project_triggered): asks whether to save
// the open project, asks for the new project's path and, when one was chosen, raises the
// new-project flags around showSettingsDialog (which shows the project-setting dialog and
// lets it remember the resolution). True when the dialog was shown.
bool startNewProject(ProjectSession &session, const ProjectSettings &settings,
                     const std::function<void()> &showSettingsDialog);

// The question when the designer window closes (its closeEvent accepts the event exactly
// when this gives true). On a close with a page open the crash-recovery marker is
// deleted. A save that fails keeps the window open.
bool confirmClose(ProjectSession &session, const ProjectSettings &settings);

}  // namespace kestrune

#pragma once
// Every auxiliary dialog that the main window creates once and shows on demand.

#include "designer/dialogs/adjustdialog.h"
#include "designer/dialogs/constanttextdialog.h"
#include "designer/dialogs/dialoglist.h"
#include "designer/dialogs/languageeditor.h"
#include "designer/dialogs/materialaddrdialog.h"
#include "designer/dialogs/modbusdialog.h"
#include "designer/dialogs/projectsettingdialog.h"
#include "designer/dialogs/smalldialogs.h"

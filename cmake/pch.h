// Precompiled header of the window layers, programs and tests: the core one and QtWidgets.
#pragma once
#ifdef __cplusplus
#include "pch_core.h"
#include <QtWidgets>
#endif

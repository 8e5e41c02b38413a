// Precompiled header of the layers without windows: the Qt headers that nearly every
// translation unit includes.
#pragma once
#ifdef __cplusplus
#include <QtCore>
#include <QtGui>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>
#endif

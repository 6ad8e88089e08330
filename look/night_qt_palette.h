#pragma once

#include <QPalette>

// The night palette (look/night_palette.h) as the toolkit's palette, role by role, the disabled
// texts included: what Night colours sets on the application, and what the picture tools take.
QPalette night_qt_palette();

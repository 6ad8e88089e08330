/*
 * Gives the show-password button its icon for the current colours.
 */
#pragma once

#include <QIcon>

QIcon eye_icon();

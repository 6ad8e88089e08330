#pragma once

#include <QIcon>
#include <QImage>

// Pictures by night: nothing brighter than the brightest night text, so that an icon does not
// undo the eyes' adaptation that the dim red palette keeps.

// A picture as a dim red one: each pixel's lightness scaled to the night text's red, alpha kept.
QImage night_image(const QImage &day);

// A drawing in dark lines on white (the password eye) as night-text lines on no ground at all.
QImage night_line_image(const QImage &day);

// The brightest colour any night picture may have: the night palette's window text.
QColor night_brightest();

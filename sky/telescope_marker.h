#pragma once

#include <QRect>
#include <QVector>

// How the sky view draws the telescope: not at all (no position was ever reported), as a hollow
// grey cross (the position is not current: the last reply failed or it is too old), or as the
// red cross and circle of a live position.
enum class Telescope_marker { none, stale, current };

struct Sky_size_class;

// The stale marker's four arms as rectangles to outline, around (x, y): the arms of the live
// cross, each widened to a bar so that it can be drawn hollow.
QVector<QRect> stale_marker_bars(int x, int y, const Sky_size_class &size);

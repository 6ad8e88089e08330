#pragma once

#include <QPoint>
#include <QVector>

// How the sky view draws the telescope: not at all (no position was ever reported), as a hollow
// grey cross (the position is not current: the last reply failed or it is too old), or as the
// red cross and circle of a live position.
enum class Telescope_marker { none, stale, current };

struct Sky_size_class;

// The outline of the stale marker around (x, y): a plus sign as long as the live cross, its arms
// widened so that the inside shows the sky beneath. Twelve corners, clockwise from the top left.
QVector<QPoint> stale_marker_outline(int x, int y, const Sky_size_class &size);

#pragma once

#include <QPoint>
#include <QVector>

struct Sky_size_class;

// The outline of the stale marker around (x, y): a plus sign as long as the live cross, its arms
// widened so that the inside shows the sky beneath. Twelve corners, clockwise from the top left.
QVector<QPoint> stale_marker_outline(int x, int y, const Sky_size_class &size);

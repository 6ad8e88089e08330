#pragma once

// The chart's colours by day and by night (names the toolkit reads). By night everything is dim
// red on black, as in the rest of the application, so that the chart does not dazzle eyes
// adapted to the dark; the five sky stages and the curves stay apart by brightness.

#include <QString>
#include <QStringList>

struct Plan_chart_colours
{
    QString sky[5]; // day, then the sun below 0, -6, -12 and -18 degrees
    QStringList curves; // one per object, in turn
    QString band; // the hole's and the limit's fill
    QString hatch;
    int band_alpha;
    int hatch_alpha;
    QString grid;
    int grid_alpha;
    QString text; // the bands' captions
    QString caption_ground;
    int caption_alpha;
    QString ut_text; // the second row of hour labels
    QString now_line;
    QString marked_outline;
};

Plan_chart_colours plan_chart_colours(bool night);

#pragma once

#include <QString>

// The night palette: dark ground, dim red text and lines, for eyes adapted to the dark. Colours
// are names the toolkit reads ("#rrggbb" or its named colours), so that this stays free of the
// GUI classes; the windows turn them into palettes and pens.

// Whether the night palette is in use. Set by the main window's "Night colours" entry.
bool night_colours();
void set_night_colours(bool on);

// The application palette by night, role by role.
struct Night_palette
{
    QString window, window_text, base, alternate_base, text, button, button_text, bright_text;
    QString highlight, highlighted_text, link, tooltip_base, tooltip_text, placeholder;
    QString light, midlight, mid, dark, shadow;
    QString disabled_text;
};
const Night_palette &night_palette();

// The state label keeps its colour code at night: each day colour of its table maps to a dim
// one of its own, text and ground apart, so that distinct day pairs stay distinct. A name the
// table does not know comes back unchanged.
QString night_label_text(const QString &day_colour);
QString night_label_back(const QString &day_colour);

// The style of a command button by its state, in the palette in use: "color: black;" and
// "color: gray;" by day.
QString button_text_style(bool enabled);

// The manual's HTML in the palette in use: by night its table of state colours shows the label's
// night pairs (a bright cell there would undo the eyes' adaptation, and the label looks so at
// night anyway). By day the text comes back unchanged.
QString manual_in_palette(const QString &html);

// The ground of the about text's table.
QString about_background();

// The sky map's colours in the palette in use.
struct Sky_colours
{
    QString disk; // the horizon disk's fill
    QString line; // horizon and the black grid lines
    QString grey_line; // the grey declination circles
    QString object; // the object dots
    QString telescope;
    QString selection;
    QString text;
    QString backing; // behind the selected object's text block, half transparent
    int backing_alpha;
};
Sky_colours sky_colours();

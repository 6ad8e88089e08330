#pragma once

class QWidget;

// Where the form fixes a widget's size, a text that a translation or a long host name makes
// wider than that room is given a smaller font instead, never below 6.5 points: the geometry
// stays as the form has it and the whole text shows. Always starts again from the font the
// form gave the widget, so that a shorter text gets its full size back. Labels, push buttons
// and combo boxes (all their items); other widgets are left alone.
void fit_text(QWidget *widget);

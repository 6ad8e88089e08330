#pragma once

#include "telescope/position_report.h"

#include <QFrame>
#include <QList>

class QMouseEvent;
class QPaintEvent;
class ZEB_mark;
class ZEB_object;

namespace Ui {
class ZEB_sky;
}

// The sky map above the site: horizon disk, grid, listed objects, telescope and selection.
// Nothing is cached between paintings; every painting recomputes positions from the records.
class ZEB_sky : public QFrame
{
    Q_OBJECT

public:
    ZEB_sky(QWidget *parent, QList<ZEB_object *> *obj_list, ZEB_object *telescope);
    ~ZEB_sky() override;

    void retranslate();
    // The shared mark: the view shows the object it marks and hands its picks to it. The view
    // learns of the list's changes through list_changed(); both are wired where the windows are
    // made.
    void set_mark(ZEB_mark *mark);
    void set_view_zeb(bool on);
    void set_az_grid(bool on);
    void mark_row(int row);
    void list_changed();
    void repaint_if_ready();
    // Whether and how the telescope is drawn; the main window decides from the link's state.
    void set_telescope_marker(Telescope_marker marker);
    Telescope_marker telescope_marker() const { return tel_marker; }

    void place_markers();

    // Where the Moon was drawn at the last painting, -1 when it was not (below the horizon).
    int moon_x = -1;
    int moon_y = -1;
    // Tests and the picture tools fix the time the Moon and the planets are drawn for (UTC
    // seconds; negative: the clock).
    double body_utc = -1;

protected slots:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    Ui::ZEB_sky *ui;
    int map_w;
    int map_h;
    QList<ZEB_object *> *obj_list;
    int marked_row;
    ZEB_object *telescope;
    bool all_sky;
    bool view_zeb;
    bool az_grid;
    bool hadec_grid;
    bool tel_placed; // the telescope's position made a pixel at the last placement
    Telescope_marker tel_marker = Telescope_marker::none;
    ZEB_mark *mark = nullptr; // marked_row follows it

    friend class ZEB_test_probe;
};

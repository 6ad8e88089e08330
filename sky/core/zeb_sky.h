#pragma once

#include "objects/zeb_mark.h"
#include "telescope/position_report.h"

#include <QFrame>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QVector>

class QMouseEvent;
class QPaintEvent;
class ZEB_object;

namespace Ui {
class ZEB_sky;
}

// The sky map above the site: horizon disk, grid, listed objects, telescope and selection.
// Every painting places the markers afresh from the records (and leaves their pixels in them, for
// picking where the observer saw them). It remembers what it drew that moves with the sky and the
// link, so that a turn of the sky or a new position repaints only when the picture changes.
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
    // The sky turned or the telescope moved: repaints when a dot, the telescope's marker or the
    // marked object's data block would be drawn elsewhere or otherwise than last painted.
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
    // What a painting shows that moves: each record's dot, the telescope's marker and the marked
    // object's data block, in the pixels they are drawn at.
    struct Picture
    {
        int side = 0;
        bool all_sky = false;
        bool time_known = false;
        QVector<QPoint> dots;
        bool tel_placed = false;
        QPoint tel;
        Telescope_marker marker = Telescope_marker::none;
        int marked = -1;
        QStringList block;
        bool operator==(const Picture &o) const;
    };
    Picture picture_now() const;
    Picture painted; // as the last painting drew it
    QRect painted_block; // the data block's backing as last painted, empty when none

    Ui::ZEB_sky *ui;
    int map_w;
    int map_h;
    QList<ZEB_object *> *obj_list;
    ZEB_object *telescope;
    bool all_sky;
    bool view_zeb;
    bool az_grid;
    bool hadec_grid;
    bool tel_placed; // the telescope's position made a pixel at the last placement
    Telescope_marker tel_marker = Telescope_marker::none;
    // The mark this view shows: the list's, once shared, else one of its own.
    ZEB_mark own_mark;
    ZEB_mark *mark;
    int marked_row() const;

    friend class ZEB_test_probe;
};

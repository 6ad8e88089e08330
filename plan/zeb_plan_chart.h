#pragma once

#include "plan/plan_chart_frame.h"
#include "plan/plan_colours.h"
#include "plan/plan_night.h"

#include <QColor>
#include <QImage>
#include <QVector>
#include <QWidget>

// The night's chart: zenith distance against time, one curve per object, on the sun's twilight
// stages, with the zenith hole and the 80 degree limit shaded and a line at "now". The curves
// are drawn once into an image that is kept until the night, the objects or the size change;
// a long list is drawn into it a slice at a time so that no painting holds the window up.
class ZEB_plan_chart : public QWidget
{
    Q_OBJECT

public:
    explicit ZEB_plan_chart(QWidget *parent = nullptr);

    // The night and its objects as the planner window holds them; both must outlive their use
    // here, and objects_changed() follows every change.
    void set_data(const Plan_night *night, const QVector<Plan_object> *objects);
    void objects_changed();
    void set_marked(int index); // index into the objects, -1 for none
    int marked() const { return marked_index; }
    void set_now(double utc, bool shown);
    void set_next(int index); // the suggested next object, -1 for none
    int next() const { return next_index; }
    QString next_colour() const { return colours.next; }
    void retranslate();

    Plan_chart_frame frame() const;
    int pick(const QPointF &p) const;
    bool curves_complete() const { return layer_valid && layer_done >= curve_count(); }
    // The number a curve carries where its name found no room, 0 where it carries its name or
    // nothing (more curves than max_numbered: the tooltip names them).
    int curve_number(int index) const { return published.value(index, 0); }
    static constexpr int max_numbered = 200;
    // The time one painting may spend on the curves' image before it shows what it has.
    double layer_budget_ms = 12.0;

signals:
    void picked(int index);
    // The curves' numbers changed: the table shows them beside the names.
    void numbers_changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void take_colours();
    QColor curve_colour(int index) const;
    QColor names_ground() const; // under every name and caption, half transparent
    QFont names_font() const; // the names', the captions' and the time's at "now"
    int curve_count() const;
    void draw_curves(double budget_ms);
    void draw_curve(QPainter &painter, int index) const;
    // The stretches of a curve where the field turns faster than the limit.
    void draw_fast_rotation(QPainter &painter, int index) const;
    void draw_moon(QPainter &painter, const QFont &font);

    const Plan_night *night = nullptr;
    const QVector<Plan_object> *objects = nullptr;
    int marked_index = -1;
    int next_index = -1;
    double now_utc = 0;
    bool now_shown = false;
    QImage layer;
    int layer_done = 0;
    bool layer_valid = false;
    bool more_scheduled = false;
    bool by_night = false; // the palette the colours were taken for
    Plan_chart_colours colours;
    QVector<QColor> curve_qcolours;
    QVector<QRectF> label_places; // where each curve's name went, null for none
    QVector<int> numbers; // as drawn
    QVector<int> published; // as the table was told with numbers_changed()
    QString site_caption;
    QString ut_caption;
    QString hole_caption;
    QString limit_caption;
    QString moon_caption;
    QString next_caption;
};

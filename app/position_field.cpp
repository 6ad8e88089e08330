// The link's field under the password row: the telescope's last reported position, the sidereal
// time, the state's age and a command on its way; and the sky view's telescope marker, which
// follows the same rule of when a state is current.
#include "app/zeb_obj_list.h"

#include "sky/zeb_sky.h"
#include "telescope/position_report.h"
#include "ui_zeb_obj_list.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

void ZEB_Obj_List::setup_status_field()
{
    // In the form's free room under the password row, not in the status bar: the bar is as
    // narrow as the form, and the position, the sidereal time and the age together fill it, so
    // that every message pushed them aside or was cut by them. Here they are always in sight, and
    // every message has the whole bar.
    QWidget *box = ui->groupBox_3;
    ui->formLayout_10->activate();
    const QRect passwd_row(
        ui->zeb_passwd_edt->mapTo(box, QPoint(0, 0)), ui->zeb_passwd_edt->size());
    const QRect form = ui->formLayoutWidget->geometry();
    // Three lines of the window's font fit under the row with half the form's row spacing.
    const int top = passwd_row.bottom() + 1 + ui->formLayout_10->verticalSpacing() / 2;
    auto *field = link_field = new QWidget(box);
    field->setObjectName(QStringLiteral("zeb_link_status"));
    field->setGeometry(form.left(), top, form.width(), box->height() - top - 4);
    // The window's plain font, not the box's bold italic title font.
    field->setFont(font());
    auto *layout = new QVBoxLayout(field);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    link_lead_lab = new QLabel(field);
    link_lead_lab->setObjectName(QStringLiteral("zeb_link_lead_lab"));
    link_age_lab = new QLabel(field);
    link_age_lab->setObjectName(QStringLiteral("zeb_link_age_lab"));
    link_command_lab = new QLabel(field);
    link_command_lab->setObjectName(QStringLiteral("zeb_link_command_lab"));
    for (QLabel *label : { link_lead_lab, link_age_lab, link_command_lab }) {
        label->setTextFormat(Qt::PlainText);
        label->setFixedHeight(label->fontMetrics().height());
        layout->addWidget(label);
    }
    layout->addStretch(1);

    status_timer = new QTimer(this);
    status_timer->setInterval(1000);
    // Not a slot: the window's slots are what its menus, buttons and fields connect to, and a
    // timer's tick is none of those.
    connect(status_timer, &QTimer::timeout, this, [this] { show_link_state(); });
    status_timer->start();
    show_link_state();
}

void ZEB_Obj_List::note_good_state()
{
    state_seen = true;
    good_a = link.tel_a;
    good_z = link.tel_z;
    show_link_state();
}

void ZEB_Obj_List::show_link_state()
{
    Link_facts facts;
    facts.host_chosen = host_chosen();
    facts.state_seen = state_seen;
    facts.state_ok = link.state_ok;
    facts.state_age_ms = state_age.elapsed();
    facts.poll_interval_ms = link.get_interval;
    facts.a = good_a;
    facts.z = good_z;
    facts.sidereal_time = sidereal_time;

    const Link_status_text shown = link_status_text(facts);
    link_lead_lab->setText(shown.lead);
    link_age_lab->setText(shown.age);
    // Until its reply or its deadline, whatever the status bar shows meanwhile.
    link_command_lab->setText(send_reply && !command_in_flight.isEmpty()
            ? tr("%1: sent, waiting for the reply").arg(command_in_flight)
            : QString());
    QPalette palette = link_lead_lab->palette();
    if (shown.alarm)
        palette.setColor(QPalette::WindowText, QColor(QStringLiteral("Red")));
    if (link_age_lab->palette().color(QPalette::WindowText) != palette.color(QPalette::WindowText))
        link_age_lab->setPalette(palette);

    sky_win->set_telescope_marker(telescope_marker(facts));
}

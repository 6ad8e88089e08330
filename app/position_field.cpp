// The permanent status-bar field with the telescope's last reported position and its age, and
// the sky view's telescope marker, which follows the same rule of when a state is current.
#include "app/zeb_obj_list.h"

#include "sky/zeb_sky.h"
#include "telescope/position_report.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

void ZEB_Obj_List::setup_status_field()
{
    auto *field = link_field = new QWidget;
    field->setObjectName(QStringLiteral("zeb_link_status"));
    auto *layout = new QHBoxLayout(field);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    link_lead_lab = new QLabel(field);
    link_lead_lab->setObjectName(QStringLiteral("zeb_link_lead_lab"));
    link_age_lab = new QLabel(field);
    link_age_lab->setObjectName(QStringLiteral("zeb_link_age_lab"));
    for (QLabel *label : { link_lead_lab, link_age_lab })
        label->setTextFormat(Qt::PlainText);
    // The field must never widen the window as its text grows; on a narrow window the position
    // gives way, the age never does.
    link_lead_lab->setMinimumWidth(1);
    // The texts keep to the right when the field takes the whole bar. (A stretch in the layout
    // would make the field expanding and take half the message's room too.)
    link_lead_lab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(link_lead_lab);
    layout->addWidget(link_age_lab);
    // Permanent: the temporary messages of the replies and commands keep the rest of the bar.
    statusBar()->addPermanentWidget(field, 1);
    // The bar is as narrow as the form; the field needs the room of the size grip more than the
    // window needs a grip (its edges still resize it).
    statusBar()->setSizeGripEnabled(false);
    // The window is narrow for both: for three seconds after a message appears the field keeps
    // only the age, which says whether anything else can be trusted, and gives the message the
    // room of the position. A message that stays longer then gives way to the whole field.
    lead_timer = new QTimer(this);
    lead_timer->setSingleShot(true);
    lead_timer->setInterval(3000);
    connect(lead_timer, &QTimer::timeout, this, [this] { show_position(true); });
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString &message) {
        show_position(message.isEmpty());
        if (message.isEmpty())
            lead_timer->stop();
        else
            lead_timer->start();
    });

    status_timer = new QTimer(this);
    status_timer->setInterval(1000);
    // Not a slot of its own: the window keeps the slots its design gives it.
    connect(status_timer, &QTimer::timeout, this, [this] { show_link_state(); });
    status_timer->start();
    show_link_state();
}

void ZEB_Obj_List::show_position(bool shown)
{
    if (link_lead_lab->isVisibleTo(link_field) == shown)
        return;
    link_lead_lab->setVisible(shown);
    // With the position the field takes the whole bar, so that no stub of a message peeks out
    // beside it; with the age alone the message has the rest. The bar sets stretch only on adding.
    statusBar()->removeWidget(link_field);
    statusBar()->addPermanentWidget(link_field, shown ? 1 : 0);
    link_field->show();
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
    link_age_lab->setText(shown.age_part());
    QPalette palette = link_lead_lab->palette();
    if (shown.alarm)
        palette.setColor(QPalette::WindowText, QColor(QStringLiteral("Red")));
    if (link_age_lab->palette().color(QPalette::WindowText) != palette.color(QPalette::WindowText))
        link_age_lab->setPalette(palette);

    sky_win->set_telescope_marker(telescope_marker(facts));
}

// The question before "Send and Point ZEB" sends the telescope where it should not go.
#include "app/zeb_obj_list.h"

#include "app/status_bar.h"
#include "look/box_buttons.h"
#include "objects/diagnostics.h"
#include "objects/pointing_check.h"
#include "telescope/position_report.h"
#include "ui_zeb_obj_list.h"

#include <QPushButton>
#include <QStatusBar>

#include <cmath>

bool ZEB_Obj_List::point_without_asking(
    const QString &name, const QString &ra, const QString &dec, const Query_items &items)
{
    const Pointing_check check = check_pointing(ra_from_text(ra), dec_from_text(dec));
    if (check.verdict == Pointing_verdict::inside)
        return true;

    // One question at a time: the newer one is about what the form holds now.
    withdraw_pointing_question();
    // Not modal: Stop and every window stay within reach while the observer reads it. What goes
    // out after Yes is the request as it was built now, the object that the question names,
    // whatever the form holds by then.
    pointing_items = items;
    pointing_host = *web_host;
    pointing_name = name;
    pointing_ra = ra;
    pointing_dec = dec;
    pointing_check = check;
    auto *box = new QMessageBox(QMessageBox::Question, tr("Send and Point ZEB"),
        pointing_question_text(name, ra, dec, check), QMessageBox::NoButton, this);
    box->setTextFormat(Qt::PlainText); // the name is the observer's text, never markup
    box->addButton(QMessageBox::Yes);
    QPushButton *no = box->addButton(QMessageBox::No);
    // Default and Escape are No, so a key pressed without reading never points.
    box->setDefaultButton(no);
    box->setEscapeButton(no);
    name_box_buttons(box);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QDialog::finished, this, &ZEB_Obj_List::pointing_answered);
    pointing_box = box;
    box->show();
    // The keys go to the question: Return and Escape answer No there. (In the main window
    // Escape is Stop, which withdraws the question too.)
    box->raise();
    box->activateWindow();
    return false;
}

void ZEB_Obj_List::pointing_answered()
{
    // A box may finish more than once (a button, then a close); only its first answer counts.
    auto *box = qobject_cast<QMessageBox *>(sender());
    if (!box || box != pointing_box)
        return;
    pointing_box = nullptr;
    // Only a click on Yes points: a box closed any other way is a No.
    if (box->standardButton(box->clickedButton()) != QMessageBox::Yes) {
        cancel_pointing();
        return;
    }
    if (!host_chosen() || *web_host != pointing_host || send_reply) {
        // The host changed under the question, or another command went out meanwhile: the
        // answer was about a situation that has passed.
        cancel_pointing();
        return;
    }
    // A second look, with the sidereal time and the link of this moment: the answer was about
    // the sky and the link as they were when asked.
    if (!buttons_of(link, host_chosen()).slew) {
        cancel_pointing();
        bar->notice(tr("Send and Point refused: the link is not good now, the telescope was not "
                       "moved."));
        return;
    }
    const Pointing_check now
        = check_pointing(ra_from_text(pointing_ra), dec_from_text(pointing_dec));
    // A tenth of a degree: the sky turns that far in 24 s at the most; what moved less is what
    // the observer read.
    constexpr double moved_arcsec = 360;
    if (now.verdict != pointing_check.verdict
        || std::fabs(now.zenith_dist - pointing_check.zenith_dist) > moved_arcsec
        || std::fabs(now.azimuth - pointing_check.azimuth) > moved_arcsec) {
        const Query_items items = pointing_items;
        const QString name = pointing_name;
        const QString ra = pointing_ra;
        const QString dec = pointing_dec;
        if (now.verdict == Pointing_verdict::inside) {
            // Now inside the band: no question is needed any more, but nothing goes out on an
            // answer about another position either.
            cancel_pointing();
            bar->notice(tr("Send and Point not sent: the object has moved into the band since "
                           "the question; press Send and Point again."));
            return;
        }
        if (!point_without_asking(name, ra, dec, items))
            bar->notice(tr("The object has moved since the question: asked again."));
        return;
    }
    issue_command(pointing_items, ui->zeb_slew_btn);
    restart_polling(600);
}

void ZEB_Obj_List::withdraw_pointing_question()
{
    if (!pointing_box)
        return;
    QMessageBox *box = pointing_box;
    pointing_box = nullptr; // its closing is no answer any more
    box->close();
    cancel_pointing();
}

void ZEB_Obj_List::cancel_pointing()
{
    // The object as the question named it: by its name, else by its coordinates.
    const QString what
        = pointing_name.isEmpty() ? pointing_ra + QLatin1Char(' ') + pointing_dec : pointing_name;
    bar->notice(tr("Send and Point cancelled: the telescope was not moved."));
    log_error(QStringLiteral("Send and Point not confirmed <%1>").arg(what));
}

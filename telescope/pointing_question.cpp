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
    pointing_what = name.isEmpty() ? ra + QLatin1Char(' ') + dec : name;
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
        cancel_pointing(pointing_what);
        return;
    }
    if (!host_chosen() || *web_host != pointing_host || send_reply) {
        // The host changed under the question, or another command went out meanwhile: the
        // answer was about a situation that has passed.
        cancel_pointing(pointing_what);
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
    cancel_pointing(pointing_what);
}

void ZEB_Obj_List::cancel_pointing(const QString &what)
{
    bar->notice(tr("Send and Point cancelled: the telescope was not moved."));
    log_error(QStringLiteral("Send and Point not confirmed <%1>").arg(what));
}

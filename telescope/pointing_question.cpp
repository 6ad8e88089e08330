// The question before "Send and Point ZEB" sends the telescope where it should not go.
#include "app/zeb_obj_list.h"

#include "app/link_status.h"
#include "objects/pointing_check.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

#include <cstdio>

bool ZEB_Obj_List::confirm_pointing(const QString &name, const QString &ra, const QString &dec)
{
    const Pointing_check check = check_pointing(ra_from_text(ra), dec_from_text(dec));
    if (check.verdict == Pointing_verdict::inside)
        return true;

    // Modal on purpose: what is sent after Yes must be what the question showed, and nothing
    // may change the form or start another command meanwhile. Default and Escape are No, so a
    // key pressed without reading never points.
    QMessageBox box(QMessageBox::Question, tr("Send and Point ZEB"),
        pointing_question_text(name, ra, dec, check), QMessageBox::NoButton, this);
    box.setTextFormat(Qt::PlainText); // the name is the observer's text, never markup
    QPushButton *yes = box.addButton(QMessageBox::Yes);
    QPushButton *no = box.addButton(QMessageBox::No);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    // Only a click on Yes points: a box closed any other way is a No.
    if (box.clickedButton() == yes && !web_host->isEmpty() && !send_reply)
        return true;

    statusBar()->showMessage(tr("Send and Point cancelled: the telescope was not moved."));
    std::fprintf(stderr, "Send and Point not confirmed <%s>\n",
        (name.isEmpty() ? ra + QLatin1Char(' ') + dec : name).toUtf8().constData());
    std::fflush(stderr);
    return false;
}

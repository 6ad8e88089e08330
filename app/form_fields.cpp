// The object form's coordinate fields: the forms catalogues print, read into the colon form,
// pasted pairs, and the check before an object goes into the list.
#include "app/zeb_obj_list.h"

#include "app/status_bar.h"
#include "list/zeb_list.h"
#include "objects/coordinate_forms.h"
#include "ui_zeb_obj_list.h"

#include <QLineEdit>

namespace {

// A plain frame of its own, so that the field keeps its size and font.
const char *const wrong_field_style = "QLineEdit { border: 2px solid #d00000; }";

} // namespace

void ZEB_Obj_List::setup_form_fields()
{
    for (QLineEdit *edit : { ui->zeb_obj_edt, ui->zeb_ra_edt, ui->zeb_decl_edt }) {
        field_texts.insert(edit, { edit->text(), edit->text() });
        connect(edit, &QLineEdit::textEdited, this, &ZEB_Obj_List::zeb_field_edited);
        // A field filled from elsewhere (a pick, "Get from ZEB") is not the observer's typing.
        connect(edit, &QLineEdit::textChanged, this, [this, edit](const QString &text) {
            QPair<QString, QString> &texts = field_texts[edit];
            if (texts.second != text)
                texts = { texts.second, text };
            // Whatever the look-up that failed said of the form holds no more once it changes.
            drop_coords_refusal();
            mark_field(edit, QString());
        });
    }
    connect(ui->zeb_ra_edt, &QLineEdit::editingFinished, this, &ZEB_Obj_List::zeb_coord_finished);
    connect(ui->zeb_decl_edt, &QLineEdit::editingFinished, this, &ZEB_Obj_List::zeb_coord_finished);
}

void ZEB_Obj_List::mark_field(QLineEdit *edit, const QString &reason)
{
    const bool wrong = !reason.isEmpty();
    if (!wrong)
        bar->field_valid(edit); // what was said about the field holds no more
    if (edit->property("zeb_wrong").toBool() == wrong)
        return;
    edit->setProperty("zeb_wrong", wrong);
    edit->setStyleSheet(wrong ? QLatin1String(wrong_field_style) : QString());
    edit->setToolTip(wrong ? reason : QString());
}

void ZEB_Obj_List::refuse_coords(const QString &why)
{
    // The place of the object named before must not stay under the new name: the fields are
    // emptied (which ends an older refusal), then marked with the reason.
    ui->zeb_ra_edt->clear();
    ui->zeb_decl_edt->clear();
    coords_refusal = why;
    mark_field(ui->zeb_ra_edt, why);
    mark_field(ui->zeb_decl_edt, why);
}

void ZEB_Obj_List::drop_coords_refusal()
{
    if (coords_refusal.isEmpty())
        return;
    coords_refusal.clear();
    mark_field(ui->zeb_ra_edt, QString());
    mark_field(ui->zeb_decl_edt, QString());
}

bool ZEB_Obj_List::fill_pair(const QString &text, bool name_field)
{
    const Coord_pair pair = read_coord_pair(text);
    if (!pair.ok)
        return false;
    ui->zeb_ra_edt->setText(pair.ra);
    ui->zeb_decl_edt->setText(pair.dec);
    if (!pair.name.isEmpty() || name_field)
        ui->zeb_obj_edt->setText(pair.name);
    bar->notice(pair.name.isEmpty()
            ? tr("Filled R.A. %1 and Decl. %2").arg(pair.ra, pair.dec)
            : tr("Filled R.A. %1, Decl. %2 and the name %3").arg(pair.ra, pair.dec, pair.name));
    return true;
}

// A paste arrives as one edit that adds several characters at once; typing adds one.
void ZEB_Obj_List::zeb_field_edited(const QString &text)
{
    auto *edit = qobject_cast<QLineEdit *>(sender());
    if (!edit)
        return;
    // textChanged may come before or after this signal; either way the text before the edit
    // is the one that differs from the new text.
    const QPair<QString, QString> texts = field_texts.value(edit);
    const int before = (texts.second == text ? texts.first : texts.second).size();
    if (edit == ui->zeb_decl_edt || text.size() - before < 2)
        return;
    fill_pair(text, edit == ui->zeb_obj_edt);
}

void ZEB_Obj_List::zeb_coord_finished()
{
    auto *edit = qobject_cast<QLineEdit *>(sender());
    if (edit)
        check_coord_field(edit);
}

bool ZEB_Obj_List::check_coord_field(QLineEdit *edit)
{
    const bool ra_field = edit == ui->zeb_ra_edt;
    const QString text = edit->text();
    if (text.trimmed().isEmpty()) {
        mark_field(edit, coords_refusal);
        return false;
    }
    if (ra_field && fill_pair(text, false))
        return true;
    const Coord_reading r = ra_field ? read_ra_form(text) : read_dec_form(text);
    if (r.ok) {
        if (r.text != text)
            edit->setText(r.text);
        mark_field(edit, QString());
        return true;
    }
    const QString message = (ra_field ? tr("R.A. \"%1\" is no coordinate: %2")
                                      : tr("Decl. \"%1\" is no coordinate: %2"))
                                .arg(text, r.reason);
    mark_field(edit, message);
    bar->field(edit, message);
    return false;
}

void ZEB_Obj_List::insert_from_form(int row)
{
    // The fields are read as an editing-finished would read them, so that what goes into the
    // list is what Send would accept, and a row written in another form does not come back as
    // a comment after saving and reading.
    if (!coords_refusal.isEmpty()) {
        bar->notice(tr("Nothing added: %1").arg(coords_refusal));
        return;
    }
    for (QLineEdit *edit : { ui->zeb_ra_edt, ui->zeb_decl_edt }) {
        if (!check_coord_field(edit)) {
            const QString why = edit->property("zeb_wrong").toBool()
                ? bar->currentMessage()
                : (edit == ui->zeb_ra_edt ? tr("R.A. is empty") : tr("Decl. is empty"));
            bar->notice(tr("Nothing added: %1").arg(why));
            return;
        }
    }
    const QString ra = ui->zeb_ra_edt->text().simplified();
    const QString dec = ui->zeb_decl_edt->text().simplified();
    if (!ra_text_ok(ra) || !dec_text_ok(dec)) {
        bar->notice(tr("Nothing added: the coordinates are not in a form that a "
                       "command accepts"));
        return;
    }
    const QString epoch = ui->zeb_epoch_edt->text().simplified();
    const QString name = ui->zeb_obj_edt->text().trimmed();
    // The form as the window opens (or emptied by hand to it) names no object: a nameless row at
    // 00:00:00 +00:00:00 is nobody's place.
    if (name.isEmpty() && ra_from_text(ra) == 0 && dec_from_text(dec) == 0) {
        bar->notice(tr("Nothing added: the form holds no object (no name, R.A. and Decl. 0)"));
        return;
    }
    list_win->insert_entry(row, name, ra, dec, epoch);
}

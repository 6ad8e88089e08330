// The name field as a search: Return finds the typed name in the catalogue and fills the
// coordinates; while typing, a completer offers the names that begin so.
#include "app/zeb_obj_list.h"

#include "app/status_bar.h"
#include "catalogue/catalogue.h"
#include "ui_zeb_obj_list.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

void ZEB_Obj_List::setup_name_lookup()
{
    // The catalogue is read at the first keystroke in the field, never at start.
    name_offers = new QStringListModel(this);
    name_completer = new QCompleter(name_offers, this);
    // The offers match the typed text by their catalogue keys ("alpha Ly" offers "α Lyr"), so
    // the completer shows them as they are instead of filtering them by their characters.
    name_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    name_completer->setMaxVisibleItems(name_offer_count);
    ui->zeb_obj_edt->setCompleter(name_completer);
    // The field's own textEdited handling asks the completer after this slot, so the offers are
    // in place by then.
    connect(ui->zeb_obj_edt, &QLineEdit::textEdited, this, &ZEB_Obj_List::zeb_name_typed);
    connect(ui->zeb_obj_edt, &QLineEdit::returnPressed, this, &ZEB_Obj_List::zeb_name_return);
    connect(name_completer, QOverload<const QString &>::of(&QCompleter::activated), this,
        &ZEB_Obj_List::zeb_name_return);
}

void ZEB_Obj_List::zeb_name_typed(const QString &text)
{
    name_offers->setStringList(catalogue_candidates(text, name_offer_count));
}

void ZEB_Obj_List::zeb_name_return()
{
    const QString name = ui->zeb_obj_edt->text().trimmed();
    if (name.isEmpty())
        return;
    const Catalogue_hit hit = find_in_catalogue(name);
    if (hit.outcome != Catalogue_hit::found) {
        bar->notice(catalogue_refusal(hit));
        return;
    }
    // The name stays as the observer typed it; only the coordinates come from the catalogue.
    ui->zeb_ra_edt->setText(hit.ra);
    ui->zeb_decl_edt->setText(hit.dec);
    ui->zeb_epoch_edt->setText(hit.epoch);
    bar->notice(catalogue_found_text(hit));
}

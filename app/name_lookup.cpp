// The name field as a search: Return finds the typed name in the catalogue and fills the
// coordinates; while typing, a completer offers the names that begin so. The name in the field
// and the coordinates under it always come from one look-up: a name that is not found leaves no
// other object's place behind, and an offer the completer puts into the field is looked up itself.
#include "app/zeb_obj_list.h"

#include "app/status_bar.h"
#include "catalogue/catalogue.h"
#include "ui_zeb_obj_list.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>
#include <QTimer>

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
        &ZEB_Obj_List::zeb_name_chosen);
    // An offer passed over with the arrow keys stands in the field while the list is open; the
    // list closed without taking it gives the field back what was typed (eventFilter()).
    connect(name_completer, QOverload<const QString &>::of(&QCompleter::highlighted), this,
        [this](const QString &offer) { previewed_name = offer; });
    name_completer->popup()->installEventFilter(this);
}

void ZEB_Obj_List::zeb_name_typed(const QString &text)
{
    typed_name = text;
    previewed_name.clear();
    name_offers->setStringList(catalogue_candidates(text, name_offer_count));
}

void ZEB_Obj_List::zeb_name_return()
{
    // Return with the offers open takes the offer marked in the list: the completer hands it to
    // zeb_name_chosen() right after this, and that name is the one looked up.
    const QAbstractItemView *offers = name_completer->popup();
    if (offers->isVisible() && offers->currentIndex().isValid())
        return;
    const QString name = ui->zeb_obj_edt->text().trimmed();
    if (name.isEmpty())
        return;
    const Catalogue_hit hit = find_in_catalogue(name);
    if (hit.outcome != Catalogue_hit::found) {
        const QString why = catalogue_refusal(hit);
        bar->notice(why);
        refuse_coords(why);
        return;
    }
    // The name stays as the observer typed it; only the coordinates come from the catalogue.
    ui->zeb_ra_edt->setText(hit.ra);
    ui->zeb_decl_edt->setText(hit.dec);
    ui->zeb_epoch_edt->setText(hit.epoch);
    bar->notice(catalogue_found_text(hit));
}

void ZEB_Obj_List::zeb_name_chosen(const QString &offer)
{
    // The field takes the offer only after this slot (the toolkit connects it later), so it is
    // put there first: what is looked up is what the field shows.
    previewed_name.clear();
    typed_name = offer;
    ui->zeb_obj_edt->setText(offer);
    zeb_name_return();
}

void ZEB_Obj_List::name_offers_closed()
{
    // Called once the event that closed the list is over, so that an offer taken with Return has
    // been looked up by then and counts as typed.
    if (!previewed_name.isEmpty() && ui->zeb_obj_edt->text() == previewed_name)
        ui->zeb_obj_edt->setText(typed_name);
    previewed_name.clear();
}

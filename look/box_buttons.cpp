#include "look/box_buttons.h"

#include "look/night_image.h"
#include "look/night_palette.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

void name_box_buttons(QMessageBox *box)
{
    static const struct
    {
        QMessageBox::StandardButton button;
        const char *text;
    } names[] = {
        { QMessageBox::Yes, QT_TRANSLATE_NOOP("ZEB_box", "&Yes") },
        { QMessageBox::No, QT_TRANSLATE_NOOP("ZEB_box", "&No") },
        { QMessageBox::Save, QT_TRANSLATE_NOOP("ZEB_box", "&Save") },
        { QMessageBox::Discard, QT_TRANSLATE_NOOP("ZEB_box", "&Discard") },
        { QMessageBox::Cancel, QT_TRANSLATE_NOOP("ZEB_box", "Cancel") },
        { QMessageBox::Ok, QT_TRANSLATE_NOOP("ZEB_box", "OK") },
        { QMessageBox::Close, QT_TRANSLATE_NOOP("ZEB_box", "Close") },
    };
    for (const auto &name : names) {
        if (QAbstractButton *button = box->button(name.button))
            button->setText(QCoreApplication::translate("ZEB_box", name.text));
    }
    // By night the style's bright icon (the yellow warning sign) in the night's red.
    if (night_colours() && box->icon() != QMessageBox::NoIcon && !box->iconPixmap().isNull())
        box->setIconPixmap(QPixmap::fromImage(night_image(box->iconPixmap().toImage())));
}

#include "look/box_buttons.h"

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
}

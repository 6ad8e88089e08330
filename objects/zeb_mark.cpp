#include "objects/zeb_mark.h"

ZEB_mark::ZEB_mark(const QList<ZEB_object *> *records, QObject *parent)
    : QObject(parent)
    , records(records)
{ }

int ZEB_mark::row() const
{
    if (!marked)
        return -1;
    for (int i = 0; i < records->size(); ++i) {
        if (records->at(i) == marked)
            return i;
    }
    return -1;
}

void ZEB_mark::set_row(int row)
{
    marked = row >= 0 && row < records->size() ? records->at(row) : nullptr;
    emit changed(marked ? row : -1);
}

void ZEB_mark::forget(const ZEB_object *record)
{
    if (record && record == marked)
        marked = nullptr;
}

void ZEB_mark::rows_moved()
{
    emit changed(row());
}

void ZEB_mark::pick(int row)
{
    emit picked(row);
}

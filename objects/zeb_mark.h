#pragma once

#include <QList>
#include <QObject>

class ZEB_object;

// The one place that says which object of the shared list is marked. It holds the record, not
// its row, so that an insertion or removal above it does not move the mark to another object.
// The list window, which alone adds and deletes records, keeps it right across its edits; every
// window that shows the mark (the sky view, the planner) follows changed(). A window where the
// observer picks an object calls pick(): the list window answers picked(), makes the row its
// current one, moves the mark (one changed()) and hands the object over on a second pick, so
// that one rule decides a pick wherever it was made.
class ZEB_mark : public QObject
{
    Q_OBJECT

public:
    explicit ZEB_mark(const QList<ZEB_object *> *records, QObject *parent = nullptr);

    // The marked record's row, -1 when none is marked.
    int row() const;
    const ZEB_object *record() const { return marked; }

    // Marks the record of row, or nothing for a row outside the list; always tells the windows.
    void set_row(int row);
    // To be called before a record is deleted.
    void forget(const ZEB_object *record);
    // Rows moved under the mark (an insertion or removal): the windows read row() again.
    void rows_moved();
    // The observer picked row in a window other than the list window.
    void pick(int row);

signals:
    void changed(int row);
    void picked(int row);

private:
    const QList<ZEB_object *> *records;
    const ZEB_object *marked = nullptr;
};

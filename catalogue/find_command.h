#pragma once

#include <QDateTime>
#include <QStringList>
#include <QTextStream>

// The command line for scripts, "zeb_obj_list --find NAME": the object's line
//     NAME<TAB>R.A.<TAB>Decl.<TAB>Epoch<TAB>designation<TAB>type<TAB>magnitude
// on out and 0, or the reason on err and 1 (2 without a name; 3 when out did not take the line,
// with the reason on err). For the Sun, the Moon and the planets an eighth field follows: the
// moment the place holds for, UTC in ISO 8601 ("2027-01-03T22:14:05Z"). The words after --find
// are the name, so that "--find alpha Lyr" needs no quotes; a tab or line break in it becomes a
// blank. Texts in English, UTF-8.
int find_command(const QStringList &words, QTextStream &out, QTextStream &err,
    const QDateTime &when = QDateTime());

#include "list/list_import.h"

#include "catalogue/catalogue.h"
#include "list/lst_format.h"
#include "list/text_encoding.h"
#include "objects/epochs.h"
#include "objects/zeb_object.h"

#include <QFile>

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Text with NUL bytes or many other control bytes is no list of any kind.
bool binary(const QByteArray &bytes)
{
    const int n = qMin(bytes.size(), 8192);
    int control = 0;
    for (int i = 0; i < n; ++i) {
        const uchar c = uchar(bytes.at(i));
        if (c == 0)
            return true;
        if (c < 0x20 && c != '\n' && c != '\r' && c != '\t' && c != '\f')
            ++control;
    }
    return control * 20 > n;
}

QChar first_char(const QString &text)
{
    for (const QChar c : text)
        if (!c.isSpace() && c != QChar(0xfeff))
            return c;
    return QChar();
}

// Most lines are .lst object lines: the list's own format, read with "Read and Add list".
bool looks_like_lst(const QString &text)
{
    // The head of a long file decides; the refs point into it, so it is kept.
    const QString head = text.left(import_head_chars);
    const QList<QStringView> lines = QStringView(head).split(QLatin1Char('\n'));
    int objects = 0;
    int other = 0;
    for (QStringView line : lines) {
        if (comment_or_blank(line))
            continue;
        (is_object_line(line.toString()) ? objects : other)++;
    }
    return objects > 0 && objects >= other;
}

QString frame_words(Import_frame frame, double year)
{
    switch (frame) {
    case Import_frame::fk4: {
        QString text = QStringLiteral("B") + QString::number(year, 'f', 1);
        if (text.endsWith(QLatin1String(".0")))
            text.chop(2);
        return text;
    }
    case Import_frame::julian:
        return QStringLiteral("J") + QString::number(year, 'f', 1);
    case Import_frame::of_date:
        return import_tr(QT_TRANSLATE_NOOP("ZEB_import", "of date"));
    case Import_frame::apparent:
        return import_tr(QT_TRANSLATE_NOOP("ZEB_import", "the apparent place of date"));
    case Import_frame::j2000:
        break;
    }
    return QStringLiteral("J2000");
}

// Where an entry stands, for the report: its line where the format has lines.
QString place(int line, int entry)
{
    if (line > 0)
        return import_tr(QT_TRANSLATE_NOOP("ZEB_import", "line %1")).arg(line);
    return import_tr(QT_TRANSLATE_NOOP("ZEB_import", "entry %1")).arg(entry);
}

// The comment row an entry leaves in the list where it could not be taken.
QString refused_row(const Import_problem &problem)
{
    const QString name = problem.text.isEmpty() ? place(problem.line, problem.entry) : problem.text;
    return comment_row_text(name + QStringLiteral(" \u2013 ")
        + import_tr(QT_TRANSLATE_NOOP("ZEB_import", "not understood: %1")).arg(problem.reason));
}

// The name as the list reads it back from the row; nearly every name is so already, and is
// then kept as it is rather than copied.
QString simplified(const QString &name)
{
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.isSpace()
            && (c != QLatin1Char(' ') || i == 0 || i + 1 == name.size()
                || name.at(i - 1) == QLatin1Char(' ')))
            return name.simplified();
    }
    return name;
}

// UTF-8, decided line by line: a line that is not valid UTF-8 is read as Latin-1, which reads
// every byte as some character, while the other lines keep their own characters. The 0-based
// numbers of those lines come back in latin1_lines.
QString utf8_by_line(const QByteArray &bytes, QVector<int> &latin1_lines)
{
    {
        Decoded_text whole = decode_text(bytes, Text_encoding::utf8);
        if (whole.valid)
            return std::move(whole.text);
    }
    QString text;
    text.reserve(bytes.size());
    const char *data = bytes.constData();
    const int size = bytes.size();
    int start = 0;
    // Lines end at a line feed or a carriage return, as the readers count them.
    for (int line = 0; start < size; ++line) {
        int stop = start;
        while (stop < size && data[stop] != '\n' && data[stop] != '\r')
            ++stop;
        const Decoded_text decoded
            = decode_text(data + start, stop - start, Text_encoding::utf8, line > 0);
        if (decoded.valid) {
            text += decoded.text;
        } else {
            text += QString::fromLatin1(data + start, stop - start);
            latin1_lines << line;
        }
        if (stop < size && data[stop] == '\r' && stop + 1 < size && data[stop + 1] == '\n') {
            text += QLatin1String("\r\n");
            stop += 2;
        } else if (stop < size) {
            text += QLatin1Char(data[stop]);
            ++stop;
        }
        start = stop;
    }
    return text;
}

// "3, 7, 12", the first few of many 1-based line numbers and then how many more.
QString line_numbers(const QVector<int> &lines)
{
    constexpr int shown = 10;
    QStringList out;
    for (int i = 0; i < qMin(int(lines.size()), shown); ++i)
        out << QString::number(lines.at(i) + 1);
    QString text = out.join(QStringLiteral(", "));
    if (lines.size() > shown)
        text
            += import_tr(QT_TRANSLATE_NOOP("ZEB_import", " and %1 more")).arg(lines.size() - shown);
    return text;
}

} // namespace

Name_resolver catalogue_resolver(const QDateTime &when)
{
    return [when](const QString &name) {
        Name_found found;
        const Catalogue_hit hit = find_in_catalogue(name, when);
        if (hit.outcome != Catalogue_hit::found) {
            found.reason = catalogue_refusal(hit);
            return found;
        }
        found.found = true;
        found.ra = ra_from_text(hit.ra) / 240.0;
        found.dec = dec_from_text(hit.dec) / 3600.0;
        found.moved = hit.star && hit.shift_arcsec > 0;
        found.designation = hit.designation;
        found.names = hit.names;
        if (hit.solar_system)
            found.moment = hit.moment;
        return found;
    };
}

Import_read read_import_bytes(const QByteArray &bytes)
{
    Import_read read;
    if (bytes.isEmpty()) {
        read.error = import_tr(QT_TRANSLATE_NOOP("ZEB_import", "the file is empty"));
        return read;
    }
    // A byte-order mark says the encoding; otherwise UTF-8, and what is not valid UTF-8 is
    // taken as Latin-1, which reads every byte as some character.
    const Text_encoding encoding = encoding_by_mark(bytes, Text_encoding::utf8);
    const bool utf16_or_32 = encoding != Text_encoding::utf8;
    if (!utf16_or_32 && binary(bytes)) {
        read.error = import_tr(QT_TRANSLATE_NOOP("ZEB_import", "a binary file, not a list"));
        return read;
    }
    QString text;
    QByteArray utf8;
    if (utf16_or_32) {
        text = decode_text(bytes, encoding).text;
        utf8 = text.toUtf8();
        read.notes << import_tr(QT_TRANSLATE_NOOP("ZEB_import", "read as %1 (byte-order mark)"))
                          .arg(encoding_name(encoding));
        if (binary(utf8)) {
            read.error = import_tr(QT_TRANSLATE_NOOP("ZEB_import", "a binary file, not a list"));
            return read;
        }
    } else {
        if (bytes.startsWith("\xef\xbb\xbf"))
            read.notes << import_tr(
                QT_TRANSLATE_NOOP("ZEB_import", "read as UTF-8 (byte-order mark)"));
        QVector<int> latin1_lines;
        text = utf8_by_line(bytes, latin1_lines);
        if (!latin1_lines.isEmpty()) {
            read.notes << import_tr(QT_TRANSLATE_NOOP("ZEB_import",
                                        "lines not in UTF-8, read as Latin-1 (ISO 8859-1): %1"))
                              .arg(line_numbers(latin1_lines));
            // The readers of bytes get each line as it was decoded.
            utf8 = text.toUtf8();
        } else {
            utf8 = bytes;
        }
    }
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    // Every reader of text takes line feeds alone: other programs end lines with "\r\n" or
    // with "\r" alone, which would leave a whole file on one line.
    if (text.contains(QLatin1Char('\r'))) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    const QStringList notes = read.notes;
    switch (recognise_format(utf8, text)) {
    case List_format::stellarium:
        if (utf8.startsWith("\xef\xbb\xbf"))
            utf8.remove(0, 3);
        read = read_stellarium(utf8);
        break;
    case List_format::oal:
        // The reader decodes by the declaration or the mark; from a UTF-16 file it gets UTF-8
        // and must not be told otherwise, from any other the bytes as they are.
        if (utf16_or_32) {
            // Decoded already: the declaration's encoding no longer says what the bytes are.
            QString decoded = text;
            const int end = decoded.indexOf(QStringLiteral("?>"));
            if (decoded.startsWith(QStringLiteral("<?xml")) && end > 0)
                decoded.remove(0, end + 2);
            read = read_oal(decoded.toUtf8());
        } else {
            read = read_oal(bytes);
        }
        break;
    case List_format::skysafari:
        read = read_skysafari(text);
        break;
    case List_format::keck:
        read = read_keck(text);
        break;
    case List_format::csv:
        read = read_csv(text);
        break;
    case List_format::cartes_du_ciel:
        read = read_cartes_du_ciel(text);
        break;
    case List_format::names:
        read = read_names(text);
        break;
    case List_format::none: {
        const QChar first = first_char(text);
        if (first == QLatin1Char('{') || first == QLatin1Char('['))
            read.error = import_tr(QT_TRANSLATE_NOOP(
                "ZEB_import", "JSON, but not a Stellarium observing list (no \"observingLists\")"));
        else if (looks_like_lst(text))
            read.error = import_tr(
                QT_TRANSLATE_NOOP("ZEB_import", "a .lst list: read it with \"Read and Add list\""));
        else
            read.error
                = import_tr(QT_TRANSLATE_NOOP("ZEB_import", "no list in any format known here"));
        break;
    }
    }
    read.notes = notes + read.notes;
    return read;
}

List_format recognise_format(const QByteArray &bytes, const QString &text)
{
    const QChar first = first_char(text);
    if (first == QLatin1Char('{')) {
        // Only a Stellarium list among the JSON formats; the reader says what else is wrong.
        return bytes.contains("observingLists") ? List_format::stellarium : List_format::none;
    }
    if (first == QLatin1Char('<'))
        return List_format::oal;
    if (looks_like_skysafari(text))
        return List_format::skysafari;
    if (looks_like_lst(text))
        return List_format::none;
    if (looks_like_keck(text))
        return List_format::keck;
    if (looks_like_csv(text))
        return List_format::csv;
    if (looks_like_cartes_du_ciel(text))
        return List_format::cartes_du_ciel;
    return List_format::names;
}

Import_read read_import_file(const QString &path)
{
    Import_read read;
    // Without blocking: opening a FIFO for reading would wait for a writer for good. Whether it
    // is a regular file is asked of the open file, so that nothing can be swapped in between.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        read.error = errno == ENOENT ? import_tr(QT_TRANSLATE_NOOP("ZEB_import", "no such file"))
                                     : qt_error_string(errno);
        return read;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        read.error = import_tr(QT_TRANSLATE_NOOP("ZEB_import", "not a regular file"));
        return read;
    }
    const auto too_large = [](qint64 size) {
        return import_tr(QT_TRANSLATE_NOOP("ZEB_import",
                             "%1 bytes: far larger than any observing list (at most %2 bytes, "
                             "%3 MiB, are read)"))
            .arg(size)
            .arg(import_max_bytes)
            .arg(import_max_bytes / (1024 * 1024));
    };
    if (st.st_size > import_max_bytes) {
        ::close(fd);
        read.error = too_large(st.st_size);
        return read;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        read.error = file.errorString();
        return read;
    }
    // Read to one more than the limit, so that a file that grew since is still bounded; asked
    // first for the size it has, as a buffer of the limit's size would be made for every file.
    QByteArray bytes = file.read(st.st_size + 1);
    if (bytes.size() > st.st_size && file.error() == QFileDevice::NoError)
        bytes += file.read(import_max_bytes + 1 - bytes.size());
    if (bytes.size() > import_max_bytes) {
        read.error = too_large(bytes.size());
        return read;
    }
    if (file.error() != QFileDevice::NoError) {
        read.error = file.errorString();
        return read;
    }
    return read_import_bytes(bytes);
}

QString format_name(List_format format)
{
    switch (format) {
    case List_format::stellarium:
        return import_tr(QT_TRANSLATE_NOOP("ZEB_import", "Stellarium observing list"));
    case List_format::skysafari:
        return import_tr(QT_TRANSLATE_NOOP("ZEB_import", "SkySafari observing list"));
    case List_format::csv:
        return import_tr(QT_TRANSLATE_NOOP("ZEB_import", "Comma-separated targets"));
    case List_format::cartes_du_ciel:
        return import_tr(QT_TRANSLATE_NOOP("ZEB_import", "Cartes du Ciel observing list"));
    case List_format::names:
        return import_tr(QT_TRANSLATE_NOOP("ZEB_import", "KStars wish list or plain names"));
    case List_format::oal:
        return import_tr(QT_TRANSLATE_NOOP("ZEB_import", "Open Astronomy Log 2 targets"));
    case List_format::keck:
        return import_tr(QT_TRANSLATE_NOOP("ZEB_import", "Keck-style star list"));
    case List_format::none:
        break;
    }
    return QString();
}

QString format_filter(List_format format)
{
    QString patterns;
    switch (format) {
    case List_format::stellarium:
        patterns = QStringLiteral("*.sol *.ol *.json");
        break;
    case List_format::skysafari:
        patterns = QStringLiteral("*.skylist");
        break;
    case List_format::csv:
        patterns = QStringLiteral("*.csv *.tsv *.txt");
        break;
    case List_format::cartes_du_ciel:
        patterns = QStringLiteral("*.txt");
        break;
    case List_format::names:
        patterns = QStringLiteral("*.obslist *.txt");
        break;
    case List_format::oal:
        patterns = QStringLiteral("*.xml *.oal");
        break;
    case List_format::keck:
        patterns = QStringLiteral("*.txt *.lis *.starlist");
        break;
    case List_format::none:
        return QString();
    }
    return format_name(format) + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

QVector<List_format> import_formats()
{
    return { List_format::stellarium, List_format::skysafari, List_format::csv,
        List_format::cartes_du_ciel, List_format::names, List_format::oal, List_format::keck };
}

QVector<List_format> export_formats()
{
    return { List_format::stellarium, List_format::skysafari, List_format::csv, List_format::names,
        List_format::keck };
}

Import_rows import_rows(
    const Import_read &read, int list_index, const Name_resolver &resolve, const QDateTime &now)
{
    Import_rows rows;
    if (!read.ok() || list_index < 0 || list_index >= read.lists.size())
        return rows;
    const Import_list &list = read.lists.at(list_index);
    rows.notes = read.notes;
    const double now_year = julian_year_of(julian_date(now));
    const QString now_text = QString::number(now_year, 'f', 2);
    // The list's own name and description, so that the .lst still says where it came from.
    QString header = list.name;
    if (!list.description.isEmpty())
        header += (header.isEmpty() ? QString() : QStringLiteral(": ")) + list.description;
    if (!header.isEmpty())
        rows.add(comment_row_text(header));
    rows.lines.reserve(rows.lines.size() + list.objects.size());
    rows.entries.reserve(rows.entries.size() + list.objects.size());
    rows.problems = list.problems;
    rows.read = list.objects.size() + list.problems.size();
    // The entries the reader could not take stay in the list too, as comments in their places,
    // so that nothing is gone once the report is closed.
    QVector<Import_problem> refused = list.problems;
    std::stable_sort(refused.begin(), refused.end(),
        [](const Import_problem &a, const Import_problem &b) { return a.entry < b.entry; });
    auto next_refused = refused.cbegin();
    const auto refused_before = [&](int entry) {
        for (; next_refused != refused.cend() && (entry < 0 || next_refused->entry < entry);
             ++next_refused)
            rows.add(refused_row(*next_refused));
    };
    int precessed = 0;
    int moved = 0;
    QStringList bodies; // placed for the moment of the import
    QDateTime bodies_moment;
    for (const Import_object &obj : list.objects) {
        refused_before(obj.entry);
        QString name = obj.names.value(0);
        Name_found found;
        // A body of the solar system that another program keeps without a place (it moves)
        // takes its place for now, as its name alone would.
        if (obj.moving && resolve) {
            found = resolve(name);
            if (!found.moment.isValid())
                found = Name_found();
        }
        if (obj.moving && !found.found) {
            const Import_problem problem { obj.line, obj.entry, name,
                import_tr(QT_TRANSLATE_NOOP(
                    "ZEB_import", "a body of the solar system: it has no fixed place to store")) };
            rows.problems << problem;
            rows.add(refused_row(problem));
            continue;
        }
        double ra = obj.ra;
        double dec = obj.dec;
        QStringList said;
        if (found.found) {
            ra = found.ra;
            dec = found.dec;
            ++rows.found;
        } else if (obj.has_coords) {
            const Import_place place = place_at_j2000(obj, now);
            ra = place.ra;
            dec = place.dec;
            if (place.precessed) {
                said << import_tr(QT_TRANSLATE_NOOP("ZEB_import", "precessed from %1 to J2000"))
                            .arg(frame_words(obj.frame, obj.frame_year));
                ++precessed;
            }
            if (place.moved) {
                said << import_tr(QT_TRANSLATE_NOOP("ZEB_import", "proper motion applied to %1"))
                            .arg(now_text);
                ++moved;
            }
            ++rows.with_coords;
        } else {
            QString first_reason;
            QString found_by;
            for (const QString &candidate : obj.names) {
                if (!resolve)
                    break;
                found = resolve(candidate);
                if (found.found) {
                    found_by = candidate;
                    break;
                }
                if (first_reason.isEmpty())
                    first_reason = found.reason;
            }
            if (!found.found) {
                QString reason = obj.names.size() > 1
                    ? import_tr(
                        QT_TRANSLATE_NOOP("ZEB_import", "not found by any of its names: %1"))
                          .arg(import_excerpt(obj.names.join(QStringLiteral(", ")), 120))
                    : import_tr(QT_TRANSLATE_NOOP("ZEB_import", "not found by name"));
                if (!first_reason.isEmpty())
                    reason += QStringLiteral(" (") + first_reason + QLatin1Char(')');
                rows.problems << Import_problem { obj.line, obj.entry, name, reason };
                // Kept in the list as a comment, in its place, so that the observer sees it.
                rows.add(comment_row_text(name + QStringLiteral(" \u2013 ")
                    + import_tr(QT_TRANSLATE_NOOP("ZEB_import", "not found"))));
                continue;
            }
            // The row is named by the name that found the object, so that a list of names made
            // from it finds it again; the file's first name, where another, is kept beside it.
            if (found_by != name) {
                said
                    << import_tr(QT_TRANSLATE_NOOP("ZEB_import", "named %1 in the file")).arg(name);
                name = found_by;
            }
            ra = found.ra;
            dec = found.dec;
            if (found.moved) {
                said << import_tr(QT_TRANSLATE_NOOP("ZEB_import", "proper motion applied to %1"))
                            .arg(now_text);
                ++moved;
            }
            ++rows.found;
        }
        if (found.moment.isValid()) {
            bodies << name;
            bodies_moment = found.moment;
        }
        const QString shown = name.isEmpty() ? QStringLiteral("Unknown") : name;
        QString ra_text = ra_to_text(std::fmod(ra + 360.0, 360.0) * 240.0);
        QString dec_text = dec_to_text(dec * 3600.0);
        // What the import did goes into the row's field before the name, which the list reads
        // as neither name nor epoch: the name stays the object's.
        QString row = object_row_text(
            ra_text, dec_text, QStringLiteral("2000.0"), shown, said.join(QStringLiteral(", ")));
        if (said.isEmpty() && ra_text.size() == 11 && dec_text.size() == 11) {
            // What the row reads back as, known already: the list need not read it again.
            rows.lines << std::move(row);
            rows.entries << ZEB_lst_line { false, simplified(shown), std::move(ra_text),
                std::move(dec_text), QStringLiteral("2000.0") };
        } else {
            rows.add(row);
        }
    }
    refused_before(-1);
    rows.not_understood = rows.read - rows.with_coords - rows.found;
    if (precessed > 0)
        rows.notes << import_tr(QT_TRANSLATE_NOOP("ZEB_import", "objects precessed to J2000: %1"))
                          .arg(precessed);
    if (moved > 0)
        rows.notes << import_tr(
            QT_TRANSLATE_NOOP("ZEB_import", "objects moved by their proper motion to %1: %2"))
                          .arg(now_text)
                          .arg(moved);
    if (!bodies.isEmpty())
        rows.notes << import_tr(QT_TRANSLATE_NOOP("ZEB_import",
                                    "placed for the moment of the import, %1 UTC (they move): %2"))
                          .arg(bodies_moment.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                              bodies.join(QStringLiteral(", ")));
    std::sort(rows.problems.begin(), rows.problems.end(),
        [](const Import_problem &a, const Import_problem &b) {
            return a.line != b.line ? a.line < b.line : a.entry < b.entry;
        });
    return rows;
}

QString import_summary(const Import_rows &rows)
{
    return import_tr(
        QT_TRANSLATE_NOOP("ZEB_import",
            "%1 objects read: %2 with their coordinates, %3 found by name, %4 not understood"))
        .arg(rows.read)
        .arg(rows.with_coords)
        .arg(rows.found)
        .arg(rows.not_understood);
}

QString problem_line(const Import_problem &problem)
{
    QString line = place(problem.line, problem.entry) + QStringLiteral(": ");
    if (!problem.text.isEmpty())
        line += QLatin1Char('"') + problem.text + QStringLiteral("\": ");
    return line + problem.reason;
}

QString import_report_text(
    const QString &file_name, const Import_read &read, int list_index, const Import_rows &rows)
{
    QStringList out;
    out << file_name;
    if (!read.ok()) {
        out << import_tr(QT_TRANSLATE_NOOP("ZEB_import", "Not read: %1")).arg(read.error);
        out += read.notes;
        return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    out << format_name(read.format);
    if (list_index >= 0 && list_index < read.lists.size()
        && !read.lists.at(list_index).name.isEmpty())
        out << import_tr(QT_TRANSLATE_NOOP("ZEB_import", "List: %1"))
                   .arg(read.lists.at(list_index).name);
    out << import_summary(rows);
    out += rows.notes;
    if (!rows.added())
        out << import_tr(QT_TRANSLATE_NOOP(
            "ZEB_import", "Nothing was added to the list: not one object has coordinates."));
    if (!rows.problems.isEmpty()) {
        out << QString();
        for (const Import_problem &p : rows.problems)
            out << problem_line(p);
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

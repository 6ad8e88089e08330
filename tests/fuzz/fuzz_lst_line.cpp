// Any text as lines of a list file. For each line: the quick classifier and splitter agree with
// the format written out plainly (regular expressions, QString::split, QString::section), the
// date epoch agrees with QDate, an object row written canonically from what was read reads back the
// same, and a canonical comment row is a comment. The lines after the first also give an R.A., a
// Decl., an epoch and a name, made to qualify, whose canonical object row must read back as an
// object with the same texts.
#include "list/lst_format.h"

#include <QDate>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char *what, const QString &line, const ZEB_lst_line &got)
{
    std::fprintf(stderr,
        "lst line: %s\nline: '%s'\ngot: empty=%d ra='%s' dec='%s' epoch='%s' "
        "name='%s'\n",
        what, line.left(400).toUtf8().constData(), int(got.empty), got.ra.toUtf8().constData(),
        got.dec.toUtf8().constData(), got.epoch.toUtf8().constData(),
        got.name.toUtf8().constData());
    std::abort();
}

// QRegularExpression matches nothing in a text that is not valid UTF-16, and a file marked as
// UTF-16 may hold lone surrogates. The patterns here look at ASCII characters alone, so for
// them every surrogate may stand as U+FFFD, one for one.
QString matchable(QString text)
{
    for (QChar &c : text) {
        if (c.isSurrogate())
            c = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

bool same(const ZEB_lst_line &x, const ZEB_lst_line &y)
{
    return x.empty == y.empty && x.ra == y.ra && x.dec == y.dec && x.epoch == y.epoch
        && x.name == y.name;
}

QString plain_date_epoch(const QString &epoch)
{
    static const QStringList months
        = QStringLiteral("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec").split(QLatin1Char(' '));
    static const QRegularExpression date(QStringLiteral("^[0-9]+-[A-Za-z]+-[0-9]+"));
    const QString text = epoch.simplified();
    if (!date.match(matchable(text)).hasMatch())
        return epoch;
    const QStringList pieces = text.split(QLatin1Char('-'));
    const QDate day(pieces.at(2).toInt(), months.indexOf(pieces.at(1)) + 1, pieces.at(0).toInt());
    if (!day.isValid())
        return epoch;
    return QString::number(day.year() + double(day.dayOfYear()) / day.daysInYear(), 'f', 1);
}

// The line format as it is described, without any care for speed.
ZEB_lst_line plain_parse(const QString &line)
{
    // Three numbers apart by blanks at the start, blanks in front allowed; on the simplified
    // line, whose every run of blanks (as QChar::isSpace() has them) is one space.
    static const QRegularExpression numbers(QStringLiteral("^[0-9]+ [0-9]+ [0-9]+"));
    ZEB_lst_line entry;
    // Split at every ':', ';' and '#'.
    const QStringList fields = QString(line)
                                   .replace(QLatin1Char(';'), QLatin1Char(':'))
                                   .replace(QLatin1Char('#'), QLatin1Char(':'))
                                   .split(QLatin1Char(':'));
    if (!numbers.match(matchable(line.simplified())).hasMatch() || fields.size() < 2)
        return entry;
    const int n = fields.size();
    const bool hash = line.contains(QLatin1Char('#'));
    const QString after_hash = line.section(QLatin1Char('#'), 1).simplified();
    entry.empty = false;
    entry.ra = fields.at(0).simplified().replace(QLatin1Char(' '), QLatin1Char(':'));
    entry.dec = fields.at(1).simplified().replace(QLatin1Char(' '), QLatin1Char(':'));
    entry.name = QStringLiteral("Unknown");
    entry.epoch = QStringLiteral("2000.0");
    if (n == 3 && hash) {
        entry.name = fields.at(2).simplified();
    } else if (n == 3) {
        entry.epoch = fields.at(2).simplified();
    } else if (n >= 4) {
        entry.name = hash ? after_hash : fields.last().simplified();
        entry.epoch = fields.at(2).simplified();
    }
    entry.epoch = plain_date_epoch(entry.epoch);
    return entry;
}

void check_line(const QString &line)
{
    const ZEB_lst_line got = parse_lst_line(line);
    if (got.empty == is_object_line(line))
        fail("parser and classifier disagree", line, got);
    if (!same(got, plain_parse(line)))
        fail("not what the format says", line, got);
    if (!got.empty) {
        const QString row = object_row_text(got.ra, got.dec, got.epoch, got.name);
        if (!same(parse_lst_line(row), got))
            fail("an object written canonically reads back otherwise", row, parse_lst_line(row));
    }
    const QString comment = comment_row_text(line);
    if (!parse_lst_line(comment).empty || is_object_line(comment))
        fail("a canonical comment row read as an object", comment, parse_lst_line(comment));

    const QString epoch = date_epoch(line);
    static const QRegularExpression year(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+\\.[0-9]")));
    if (epoch != plain_date_epoch(line)
        || (epoch != line && !year.match(matchable(epoch)).hasMatch()))
        fail("date epoch", line, got);
}

// Three parts of digits joined by ':', taken from the text when it has that shape already and
// made from its digits otherwise, with the sign in front of a declination kept.
QString coordinate(const QString &text, bool signed_value)
{
    static const QRegularExpression ra_shape(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+:[0-9]+:[0-9]+(\\.[0-9]*)?")));
    static const QRegularExpression dec_shape(QRegularExpression::anchoredPattern(
        QStringLiteral("[+-]?[0-9]+:[0-9]+:[0-9]+(\\.[0-9]*)?")));
    if ((signed_value ? dec_shape : ra_shape).match(matchable(text)).hasMatch())
        return text;
    QStringList parts;
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
        } else if (!digits.isEmpty()) {
            parts << digits;
            digits.clear();
        }
    }
    if (!digits.isEmpty())
        parts << digits;
    while (parts.size() < 3)
        parts << QStringLiteral("0");
    QString sign;
    if (signed_value && text.startsWith(QLatin1Char('-')))
        sign = QStringLiteral("-");
    else if (signed_value && text.startsWith(QLatin1Char('+')))
        sign = QStringLiteral("+");
    return sign + parts.mid(0, 3).join(QLatin1Char(':'));
}

void check_canonical(const QStringList &parts)
{
    ZEB_lst_line in;
    in.empty = false;
    in.ra = coordinate(parts.value(1), false);
    in.dec = coordinate(parts.value(2), true);
    in.epoch = parts.value(3)
                   .remove(QLatin1Char(':'))
                   .remove(QLatin1Char(';'))
                   .remove(QLatin1Char('#'))
                   .simplified();
    in.name = parts.value(4).simplified();
    const QString row = object_row_text(in.ra, in.dec, in.epoch, in.name);
    ZEB_lst_line expected = in;
    expected.epoch = date_epoch(in.epoch);
    if (!same(parse_lst_line(row), expected))
        fail("a canonical object row does not read back with its texts", row, parse_lst_line(row));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // After a UTF-16 mark the rest is taken as raw code units, lone surrogates and all, as a
    // file with that mark may hold them; anything else is UTF-8.
    QString text;
    if (size >= 2 && data[0] == 0xff && data[1] == 0xfe) {
        for (size_t i = 2; i + 1 < size; i += 2)
            text += QChar(ushort(data[i] | data[i + 1] << 8));
    } else {
        text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    }
    const QStringList parts = text.split(QLatin1Char('\n'));
    for (const QString &line : parts)
        check_line(line);
    check_canonical(parts);
    return 0;
}

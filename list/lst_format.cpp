#include "list/lst_format.h"

#include <QDate>
#include <QFile>
#include <QSaveFile>
#include <QTextCodec>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool is_digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool is_separator(QChar c)
{
    return c == QLatin1Char(':') || c == QLatin1Char(';') || c == QLatin1Char('#');
}

// Whitespace and digits never overlap, so a single forward scan decides what the pattern
// "^\s*[0-9]+\s+[0-9]+\s+[0-9]+" would, without a regular expression per line of a long file.
bool starts_with_three_numbers(const QString &line)
{
    const int size = line.size();
    int i = 0;
    while (i < size && line.at(i).isSpace())
        ++i;
    for (int run = 0; run < 3; ++run) {
        if (run > 0) {
            const int blanks = i;
            while (i < size && line.at(i).isSpace())
                ++i;
            if (i == blanks)
                return false;
        }
        const int digits = i;
        while (i < size && is_digit(line.at(i)))
            ++i;
        if (i == digits)
            return false;
    }
    return true;
}

// Where the separators of a line are, found in one pass.
struct Separators
{
    // All of them, but only 3 once a '#' is among the first three: the rest is then all name.
    int count = 0;
    int first[3] = { -1, -1, -1 }; // the first three
    int last = -1; // the last one, where there is no '#'
    int hash = -1; // the first '#'
};

Separators find_separators(const QString &line)
{
    Separators found;
    const QChar *text = line.constData();
    const int size = line.size();
    for (int i = 0; i < size; ++i) {
        if (!is_separator(text[i]))
            continue;
        if (found.count < 3)
            found.first[found.count] = i;
        ++found.count;
        found.last = i;
        if (found.hash < 0 && text[i] == QLatin1Char('#'))
            found.hash = i;
        // Whatever follows is then all name: neither the count nor the last one matters.
        if (found.hash >= 0 && found.count >= 3)
            return found;
    }
    return found;
}

// QString::simplified() of line[from, to), with each inner run of blanks written as blank:
// one allocation for the result instead of one for the field, one for its simplified form
// and one for the replacement, which counts in a file of a hundred thousand lines.
QString simplified_part(const QString &line, int from, int to, QChar blank = QLatin1Char(' '))
{
    const QChar *text = line.constData();
    while (from < to && text[from].isSpace())
        ++from;
    while (to > from && text[to - 1].isSpace())
        --to;
    QString result(to - from, Qt::Uninitialized);
    QChar *out = result.data();
    // Without a branch on the blanks, which come at no foreseeable place: every white-space
    // character writes a blank, but only the first of a run moves the output on.
    int size = 0;
    bool after_blank = false;
    for (int i = from; i < to; ++i) {
        const bool space = text[i].isSpace();
        out[size] = space ? blank : text[i];
        size += !(space && after_blank);
        after_blank = space;
    }
    result.truncate(size);
    return result;
}

// Field i of a line, 0 to 2, as its position range.
int field_start(const Separators &found, int i)
{
    return i == 0 ? 0 : found.first[i - 1] + 1;
}

int field_end(const QString &line, const Separators &found, int i)
{
    return i < found.count ? found.first[i] : line.size();
}

// The epoch of line[from, to). Nearly every object line has "2000.0": those all share one text
// instead of each holding a copy, and need no check for a date.
QString epoch_part(const QString &line, int from, int to)
{
    const QString common = QStringLiteral("2000.0");
    const QChar *text = line.constData();
    while (from < to && text[from].isSpace())
        ++from;
    while (to > from && text[to - 1].isSpace())
        --to;
    // The common text holds no blank, so it equals the simplified part only as the bare part.
    if (QStringView(text + from, to - from) == QStringView(common))
        return common;
    return date_epoch(simplified_part(line, from, to));
}

// "^[0-9]+-[A-Za-z]+-[0-9]+" on the simplified text. Leading blanks are skipped instead of
// simplifying first: the pattern holds no blank, so the answer is the same, and the plain
// epochs of nearly every line cost no copy.
bool looks_like_date(const QString &text)
{
    const int size = text.size();
    int i = 0;
    while (i < size && text.at(i).isSpace())
        ++i;
    const auto run = [&](bool (*accept)(QChar)) {
        const int start = i;
        while (i < size && accept(text.at(i)))
            ++i;
        return i > start;
    };
    const auto dash = [&]() { return i < size && text.at(i++) == QLatin1Char('-'); };
    const auto letter = [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    };
    return run(is_digit) && dash() && run(letter) && dash() && run(is_digit);
}

// Reads the digits at text[i] as a number; false if there are none or more than nine, which
// might not fit an int.
bool read_digits(const QChar *text, int size, int &i, int &value)
{
    const int start = i;
    value = 0;
    while (i < size && is_digit(text[i])) {
        if (i - start == 9)
            return false;
        value = value * 10 + (text[i].unicode() - '0');
        ++i;
    }
    return i > start;
}

// A date epoch with nothing but its three pieces joined by '-', as the observers write it, read
// in place. For such a text simplifying, splitting and reading the pieces as numbers give the
// same, through a copy for each piece; any other text is left to them.
bool plain_date(const QString &epoch, int &day, QStringView &month, int &year)
{
    const QChar *text = epoch.constData();
    const int size = epoch.size();
    int i = 0;
    if (!read_digits(text, size, i, day) || i == size || text[i] != QLatin1Char('-'))
        return false;
    const int month_start = ++i;
    while (i < size && text[i] != QLatin1Char('-'))
        ++i;
    if (i == size || text[i] != QLatin1Char('-'))
        return false;
    month = QStringView(text + month_start, i - month_start);
    ++i;
    return read_digits(text, size, i, year) && i == size;
}

// Size of a chunk handed to the file in one write or taken in one read; large enough that a long
// list needs few.
constexpr int write_chunk = 64 * 1024;
constexpr int read_chunk = 64 * 1024;

} // namespace

bool is_object_line(const QString &line)
{
    return starts_with_three_numbers(line) && find_separators(line).count > 0;
}

ZEB_lst_line parse_lst_line(const QString &line)
{
    ZEB_lst_line entry;
    if (!starts_with_three_numbers(line))
        return entry;
    const Separators found = find_separators(line);
    if (found.count == 0)
        return entry;

    const int n = found.count + 1;
    const auto field = [&](int i, QChar blank = QLatin1Char(' ')) {
        return simplified_part(line, field_start(found, i), field_end(line, found, i), blank);
    };
    entry.empty = false;
    // "12 34 56.78" -> "12:34:56.78": the record reads coordinates only in the colon form.
    entry.ra = field(0, QLatin1Char(':'));
    entry.dec = field(1, QLatin1Char(':'));
    entry.name = QStringLiteral("Unknown");
    entry.epoch = QStringLiteral("2000.0");
    const auto epoch
        = [&]() { return epoch_part(line, field_start(found, 2), field_end(line, found, 2)); };
    if (n == 3) {
        if (found.hash >= 0)
            entry.name = field(2);
        else
            entry.epoch = epoch();
    } else if (n >= 4) {
        // After the first '#' the rest of the line is the name, separators and all.
        entry.name = found.hash >= 0 ? simplified_part(line, found.hash + 1, line.size())
                                     : simplified_part(line, found.last + 1, line.size());
        entry.epoch = epoch();
    }
    return entry;
}

QString date_epoch(const QString &epoch)
{
    static const QStringList months = { QStringLiteral("Jan"), QStringLiteral("Feb"),
        QStringLiteral("Mar"), QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
        QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"), QStringLiteral("Oct"),
        QStringLiteral("Nov"), QStringLiteral("Dec") };

    if (!looks_like_date(epoch))
        return epoch;
    QDate date;
    int day = 0;
    int year = 0;
    QStringView month;
    if (plain_date(epoch, day, month, year)) {
        int number = 0;
        while (number < months.size() && month != QStringView(months.at(number)))
            ++number;
        date = QDate(year, number < months.size() ? number + 1 : 0, day);
    } else {
        const QString text = epoch.simplified();
        const QStringList pieces = text.split(QLatin1Char('-'));
        date = QDate(pieces.at(2).toInt(), months.indexOf(pieces.at(1)) + 1, pieces.at(0).toInt());
    }
    // Day 31 in April, year 0 or a month such as "mar" would make the fraction 0/0: such a text
    // is kept as the observer wrote it rather than turned into "nan".
    if (!date.isValid())
        return epoch;
    const double years = date.year() + static_cast<double>(date.dayOfYear()) / date.daysInYear();
    return QStringLiteral("%1").arg(years, 0, 'f', 1);
}

bool coordinates_pass(const QString &ra, const QString &dec)
{
    const QString r = ra.simplified();
    const QString d = dec.simplified();
    if (r.size() < 2 || d.size() < 2 || !is_digit(r.at(0)))
        return false;
    int i = 0;
    while (i < d.size() && (d.at(i) == QLatin1Char('+') || d.at(i) == QLatin1Char('-')))
        ++i;
    return i < d.size() && is_digit(d.at(i));
}

QString object_row_text(
    const QString &ra, const QString &dec, const QString &epoch, const QString &name)
{
    QString r = ra;
    QString d = dec;
    r.replace(QLatin1Char(':'), QLatin1Char(' '));
    d.replace(QLatin1Char(':'), QLatin1Char(' '));
    // One multi-argument arg() so that a '%' in a text is never taken for a place marker.
    return QStringLiteral(" %1 : %2 ; %3 ")
               .arg(r.leftJustified(11), d.leftJustified(11), epoch.leftJustified(6))
        + QStringLiteral("# ") + name;
}

QString comment_row_text(const QString &text)
{
    return QStringLiteral("# ") + text;
}

ZEB_lst_read read_lst_device(QIODevice &device)
{
    ZEB_lst_read result;
    QByteArray bytes;
    // Chunk by chunk rather than readAll(), whose result does not tell an error from the end.
    QByteArray chunk(read_chunk, Qt::Uninitialized);
    for (;;) {
        const qint64 got = device.read(chunk.data(), chunk.size());
        if (got < 0) {
            result.error = ZEB_lst_error::read_failed;
            result.reason = device.errorString();
            break;
        }
        if (got == 0)
            break;
        bytes.append(chunk.constData(), int(got));
    }

    QTextCodec *locale_codec = QTextCodec::codecForLocale();
    QTextCodec *codec = QTextCodec::codecForUtfText(bytes, locale_codec);
    QTextCodec::ConverterState state;
    QString text = codec->toUnicode(bytes.constData(), bytes.size(), &state);
    // With a byte-order mark the file said what it is; otherwise bytes the locale cannot read
    // would each become U+FFFD, and a save would write that in place of the observer's text.
    if (codec == locale_codec && (state.invalidChars > 0 || state.remainingChars > 0)) {
        // The size given, as the QByteArray overload would stop at the first NUL byte.
        text = QString::fromLatin1(bytes.constData(), bytes.size());
        result.latin1 = true;
    }
    bytes.clear();
    text.remove(QLatin1Char('\r'));
    if (text.isEmpty())
        return result;
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    result.lines = text.split(QLatin1Char('\n'));
    return result;
}

ZEB_lst_read read_lst_file(const QString &path)
{
    ZEB_lst_read result;
    // Without blocking: opening a FIFO for reading would wait for a writer. Whether it is one
    // is asked of the open file, so that nothing can be swapped in between.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.error = ZEB_lst_error::open_failed;
        result.reason = qt_error_string(errno);
        return result;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.error = ZEB_lst_error::not_regular;
        return result;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        result.error = ZEB_lst_error::open_failed;
        result.reason = file.errorString();
        return result;
    }
    return read_lst_device(file);
}

namespace {

// Writes the lines to an open device in chunks; a short write (a full disk, a size limit) is a
// failure with the system's reason.
ZEB_lst_written write_lines(QFileDevice &file, const QStringList &lines)
{
    ZEB_lst_written result;
    // The same encoding as a text stream's default, and never a byte-order mark.
    QTextEncoder encoder(QTextCodec::codecForLocale(), QTextCodec::IgnoreHeader);
    QByteArray chunk;
    const auto write_out = [&]() {
        errno = 0;
        if (file.write(chunk) != chunk.size()) {
            result.error = ZEB_lst_error::write_failed;
            // A short write leaves no error on the device; the failed system call left errno.
            if (file.error() != QFileDevice::NoError)
                result.reason = file.errorString();
            else
                result.reason = qt_error_string(errno != 0 ? errno : EIO);
        }
        chunk.clear();
        return result.ok();
    };
    for (const QString &line : lines) {
        chunk += encoder.fromUnicode(line + QLatin1Char('\n'));
        if (chunk.size() >= write_chunk && !write_out())
            return result;
    }
    if (!chunk.isEmpty())
        write_out();
    return result;
}

ZEB_lst_written write_in_place(const QString &path, bool truncate, const QStringList &lines)
{
    ZEB_lst_written result;
    // A FIFO without a reader is refused at once instead of freezing the window until one comes.
    const int flags = O_WRONLY | O_NONBLOCK | O_CLOEXEC | (truncate ? O_TRUNC : 0);
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0) {
        result.error = ZEB_lst_error::write_failed;
        result.reason = qt_error_string(errno);
        return result;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QFile file;
    if (!file.open(
            fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        result.error = ZEB_lst_error::write_failed;
        result.reason = file.errorString();
        return result;
    }
    result = write_lines(file, lines);
    file.close();
    return result;
}

} // namespace

ZEB_lst_written write_lst_file(const QString &path, const QStringList &lines)
{
    ZEB_lst_written result;
    if (path.isEmpty()) {
        result.error = ZEB_lst_error::no_file_name;
        return result;
    }
    // Past a file-size limit (ulimit -f) the kernel would end the process, and the list in
    // memory with it; ignored, the signal leaves a short write, reported like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);

    struct stat st;
    const bool exists = ::stat(QFile::encodeName(path).constData(), &st) == 0;
    // Replacing would turn a FIFO or device into a plain file, or split a hard link.
    if (exists && (!S_ISREG(st.st_mode) || st.st_nlink > 1))
        return write_in_place(path, S_ISREG(st.st_mode), lines);

    // Unbuffered, so that every write reaches the file at once and a short write shows in its
    // result: QSaveFile itself flags only writes of nothing at all and would then commit a
    // truncated file over the old one.
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        result.error = ZEB_lst_error::write_failed;
        result.reason = file.errorString();
        return result;
    }
    result = write_lines(file, lines);
    if (!result.ok()) {
        file.cancelWriting();
        return result;
    }
    if (exists) {
        // The new file is this process's; give it the old one's owner and group where allowed
        // (a user may at least give it a group of their own), then the mode, set-group-ID bit
        // included, which a change of owner would have cleared.
        const int fd = file.handle();
        if (::fchown(fd, st.st_uid, st.st_gid) != 0)
            (void)::fchown(fd, uid_t(-1), st.st_gid);
        (void)::fchmod(fd, st.st_mode & 07777);
    }
    if (!file.commit()) {
        result.error = ZEB_lst_error::write_failed;
        result.reason = file.errorString();
    }
    return result;
}

#include "list/lst_format.h"

#include "list/text_encoding.h"
#include "objects/coordinate_forms.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <sys/statvfs.h>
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
    return ra_text_ok(ra.simplified()) && dec_text_ok(dec.simplified());
}

QString object_row_text(const QString &ra, const QString &dec, const QString &epoch,
    const QString &name, const QString &note)
{
    QString field;
    if (!note.isEmpty()) {
        // A separator inside would split the note into fields and move the epoch.
        field = note;
        for (QChar &c : field)
            if (c == QLatin1Char(':') || c == QLatin1Char(';') || c == QLatin1Char('#'))
                c = QLatin1Char(',');
        field = QStringLiteral("; ") + field.simplified() + QLatin1Char(' ');
    }
    // Written in place into one allocation: an import of a long list builds a row per object,
    // and formatting passes would cost it more than reading the list does.
    QString row(1 + std::max<int>(ra.size(), 11) + 3 + std::max<int>(dec.size(), 11) + 3
            + std::max<int>(epoch.size(), 6) + 1 + field.size() + 2 + name.size(),
        Qt::Uninitialized);
    QChar *out = row.data();
    const auto put = [&out](QLatin1String text) {
        for (const char c : text)
            *out++ = QLatin1Char(c);
    };
    // A coordinate's colons become blanks, and each text fills at least its column.
    const auto column = [&out](const QString &text, int width, bool colons_as_blanks) {
        for (const QChar c : text)
            *out++ = colons_as_blanks && c == QLatin1Char(':') ? QChar(QLatin1Char(' ')) : c;
        for (int pad = text.size(); pad < width; ++pad)
            *out++ = QLatin1Char(' ');
    };
    put(QLatin1String(" "));
    column(ra, 11, true);
    put(QLatin1String(" : "));
    column(dec, 11, true);
    put(QLatin1String(" ; "));
    column(epoch, 6, false);
    put(QLatin1String(" "));
    out = std::copy(field.cbegin(), field.cend(), out);
    put(QLatin1String("# "));
    std::copy(name.cbegin(), name.cend(), out);
    return row;
}

QString elided_row_text(const QString &line)
{
    if (line.size() <= max_row_chars)
        return line;
    // Cut between characters, not inside a pair of UTF-16 halves.
    int cut = max_row_chars - 40;
    if (line.at(cut - 1).isHighSurrogate())
        --cut;
    return line.left(cut) + QStringLiteral("\u2026 (%1 characters)").arg(line.size());
}

QString comment_row_text(const QString &text)
{
    return QStringLiteral("# ") + text;
}

namespace {

QString too_large_reason(qint64 size)
{
    return QStringLiteral("%1 bytes, more than the %2 MiB a list may have")
        .arg(size)
        .arg(max_list_file_bytes / (1024 * 1024));
}

qint64 mtime_ns_of(const struct stat &st)
{
    return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// Splits at line feeds and drops every carriage return, line by line in the given codec; a line
// the codec cannot read is taken byte for byte as Latin-1.
void decode_by_line(const QByteArray &bytes, int from, Text_encoding encoding, ZEB_lst_read &result)
{
    const char *data = bytes.constData();
    const int size = bytes.size();
    QByteArray line;
    int start = from;
    while (start < size) {
        const char *end = static_cast<const char *>(std::memchr(data + start, '\n', size - start));
        const int stop = end ? int(end - data) : size;
        line = QByteArray::fromRawData(data + start, stop - start);
        if (line.contains('\r')) {
            line = QByteArray(data + start, stop - start);
            line.replace("\r", "");
        }
        Decoded_text decoded = decode_text(line.constData(), line.size(), encoding, true);
        QString text = std::move(decoded.text);
        if (!decoded.valid) {
            // The size given, as the QByteArray overload would stop at the first NUL byte.
            text = QString::fromLatin1(line.constData(), line.size());
            result.latin1_lines.append(result.lines.size());
        }
        result.lines.append(text);
        start = stop + 1;
    }
}

} // namespace

ZEB_lst_read decode_lst_bytes(const QByteArray &bytes)
{
    ZEB_lst_read result;
    result.size = bytes.size();
    const Text_encoding encoding = encoding_by_mark(bytes, Text_encoding::locale);
    const bool utf8_bom = encoding == Text_encoding::utf8;
    QString text;
    if ((encoding == Text_encoding::locale || utf8_bom) && !bytes.contains('\n')
        && bytes.contains('\r')) {
        // Lines ended by carriage returns alone (an old Mac editor's) would read as one line
        // with its line ends dropped, and be saved so: in a file without a line feed they are
        // the line ends. The encodings a locale names keep the byte for the character.
        QByteArray lines = bytes;
        lines.replace('\r', '\n');
        result = decode_lst_bytes(lines);
        result.size = bytes.size();
        return result;
    }
    if (encoding == Text_encoding::locale || utf8_bom) {
        Decoded_text decoded = decode_text(bytes, encoding);
        if (!decoded.valid) {
            // Some line is not in the file's encoding: each line is then decided on its own, so
            // that one stray byte does not turn every other line's characters into others.
            decode_by_line(bytes, utf8_bom ? 3 : 0, encoding, result);
            return result;
        }
        text = std::move(decoded.text);
    } else {
        // UTF-16 or UTF-32 by its byte-order mark: the file says what it is.
        text = decode_text(bytes, encoding).text;
        if (!text.contains(QLatin1Char('\n')))
            text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    text.remove(QLatin1Char('\r'));
    if (text.isEmpty())
        return result;
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    result.lines = text.split(QLatin1Char('\n'));
    return result;
}

ZEB_lst_read read_lst_device(QIODevice &device, qint64 limit)
{
    ZEB_lst_read result;
    try {
        QByteArray bytes;
        // Chunk by chunk rather than readAll(), whose result does not tell an error from the end.
        QByteArray chunk(read_chunk, Qt::Uninitialized);
        for (;;) {
            qint64 want = chunk.size();
            if (limit >= 0)
                want = qMin(want, limit - bytes.size());
            else if (bytes.size() > max_list_file_bytes)
                break;
            if (want <= 0)
                break;
            const qint64 got = device.read(chunk.data(), want);
            if (got < 0) {
                result.error = ZEB_lst_error::read_failed;
                result.reason = device.errorString();
                return result;
            }
            if (got == 0)
                break;
            bytes.append(chunk.constData(), int(got));
        }
        if (bytes.size() > max_list_file_bytes) {
            result.error = ZEB_lst_error::too_large;
            result.reason = too_large_reason(bytes.size());
            result.size = bytes.size();
            return result;
        }
        // Counted before any line is made: the records of millions of lines would not fit.
        const int lines = bytes.count('\n') + (bytes.endsWith('\n') || bytes.isEmpty() ? 0 : 1);
        if (lines > max_list_lines) {
            result.error = ZEB_lst_error::too_large;
            result.reason = QStringLiteral("%1 lines, more than the %2 a list may have")
                                .arg(lines)
                                .arg(max_list_lines);
            result.size = bytes.size();
            result.lines_counted = lines;
            return result;
        }
        result = decode_lst_bytes(bytes);
        result.stamp.valid = true;
        result.stamp.size = bytes.size();
        bytes.squeeze(); // read in chunks: the room they grew into is not kept with the stamp
        result.stamp.content = bytes;
    } catch (const std::bad_alloc &) {
        result = ZEB_lst_read();
        result.error = ZEB_lst_error::no_memory;
        result.reason = QStringLiteral("not enough memory");
    }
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
    if (st.st_size > max_list_file_bytes) {
        ::close(fd);
        result.error = ZEB_lst_error::too_large;
        result.reason = too_large_reason(st.st_size);
        result.size = st.st_size;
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
    // Up to the size it had when it was opened: a file that grows meanwhile (a log, another
    // program writing) would otherwise be read for as long as it grows.
    result = read_lst_device(file, st.st_size);
    if (result.ok()) {
        result.size = st.st_size;
        result.stamp.mtime_ns = mtime_ns_of(st);
    }
    return result;
}

ZEB_file_stamp stamp_of_file(const QString &path)
{
    ZEB_file_stamp stamp;
    QFile file(path);
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)
        || st.st_size > max_list_file_bytes || !file.open(QIODevice::ReadOnly))
        return stamp;
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return stamp;
    stamp.valid = true;
    stamp.size = st.st_size;
    stamp.mtime_ns = mtime_ns_of(st);
    stamp.content = content;
    return stamp;
}

namespace {

// The bytes of a list file: a line feed after every line, the Latin-1 lines in their own bytes,
// the others in the locale's encoding, as a text stream's default, and never a byte-order mark.
QByteArray encode_lines(const QStringList &lines, const QVector<int> &latin1_lines)
{
    QByteArray bytes;
    auto latin1 = latin1_lines.cbegin();
    for (int i = 0; i < lines.size(); ++i) {
        while (latin1 != latin1_lines.cend() && *latin1 < i)
            ++latin1;
        if (latin1 != latin1_lines.cend() && *latin1 == i)
            bytes += lines.at(i).toLatin1();
        else
            bytes += encode_text(lines.at(i), Text_encoding::locale);
        bytes += '\n';
    }
    return bytes;
}

// Writes all of bytes at offset; 0 or the errno of the write that fell short.
int write_all(int fd, const QByteArray &bytes, qint64 offset)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const size_t want = size_t(qMin<qint64>(write_chunk, bytes.size() - done));
        const ssize_t n = offset < 0 ? ::write(fd, bytes.constData() + done, want)
                                     : ::pwrite(fd, bytes.constData() + done, want, offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        done += n;
    }
    return 0;
}

ZEB_lst_written failure(int error)
{
    ZEB_lst_written result;
    result.error = ZEB_lst_error::write_failed;
    result.reason = qt_error_string(error);
    return result;
}

ZEB_file_stamp stamp_after(const QString &path, const QByteArray &bytes)
{
    ZEB_file_stamp stamp;
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.valid = true;
    stamp.size = bytes.size();
    stamp.mtime_ns = mtime_ns_of(st);
    stamp.content = bytes;
    return stamp;
}

// A FIFO or device: written into as it is; there is nothing to keep.
ZEB_lst_written write_into(const QString &path, const QByteArray &bytes)
{
    // A FIFO without a reader is refused at once instead of freezing the window until one comes.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failure(errno);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const int error = write_all(fd, bytes, -1);
    ::close(fd);
    return error != 0 ? failure(error) : ZEB_lst_written();
}

// A regular file that must keep its inode (hard links, a folder the user may not write): the
// new bytes go over the old ones, so the old bytes are kept first and the disk is asked for room
// before anything is changed; a write that fails all the same puts the old bytes back.
ZEB_lst_written write_in_place(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return failure(errno);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return failure(error);
    }
    QByteArray old_bytes;
    try {
        old_bytes.resize(int(qMin<qint64>(st.st_size, max_list_file_bytes + 1)));
    } catch (const std::bad_alloc &) {
        ::close(fd);
        return failure(ENOMEM);
    }
    qint64 got = 0;
    while (got < old_bytes.size()) {
        const ssize_t n = ::pread(fd, old_bytes.data() + got, size_t(old_bytes.size() - got), got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return failure(error);
        }
        if (n == 0)
            break;
        got += n;
    }
    if (got != st.st_size) {
        // Larger than any list or changing under our hands: not a file to write over.
        ::close(fd);
        return failure(EBUSY);
    }
    // Growth needs free blocks; a margin of a block each for the data and its bookkeeping.
    struct statvfs room;
    if (::fstatvfs(fd, &room) == 0) {
        const qint64 block = qint64(room.f_frsize > 0 ? room.f_frsize : room.f_bsize);
        const qint64 needed = qMax<qint64>(0, bytes.size() - st.st_size) + 2 * block;
        if (qint64(room.f_bavail) * block < needed) {
            ::close(fd);
            return failure(ENOSPC);
        }
    }
    int error = write_all(fd, bytes, 0);
    if (error == 0 && ::ftruncate(fd, bytes.size()) != 0)
        error = errno;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (error == 0) {
        ::close(fd);
        return ZEB_lst_written();
    }
    ZEB_lst_written result = failure(error);
    // The old bytes lie where they were; writing them there needs no new room.
    const bool put_back
        = write_all(fd, old_bytes, 0) == 0 && ::ftruncate(fd, st.st_size) == 0 && ::fsync(fd) == 0;
    result.old_content = put_back ? ZEB_old_content::restored : ZEB_old_content::lost;
    ::close(fd);
    return result;
}

bool folder_writable(const QString &path)
{
    return ::access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) == 0;
}

} // namespace

ZEB_lst_written write_lst_file(
    const QString &path, const QStringList &lines, const QVector<int> &latin1_lines)
{
    ZEB_lst_written result;
    if (path.isEmpty()) {
        result.error = ZEB_lst_error::no_file_name;
        return result;
    }
    QByteArray bytes;
    try {
        bytes = encode_lines(lines, latin1_lines);
    } catch (const std::bad_alloc &) {
        return failure(ENOMEM);
    }
    return write_file_bytes(path, bytes);
}

ZEB_lst_written write_file_bytes(const QString &path, const QByteArray &bytes)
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
    if (exists && !S_ISREG(st.st_mode))
        return write_into(path, bytes);
    // Replacing would split a hard link; without a folder to write in there is nothing to put
    // a new file into.
    if (exists && (st.st_nlink > 1 || !folder_writable(path))) {
        result = write_in_place(path, bytes);
        if (result.ok())
            result.stamp = stamp_after(path, bytes);
        return result;
    }

    // Unbuffered, so that every write reaches the file at once and a short write shows in its
    // result: QSaveFile itself flags only writes of nothing at all and would then commit a
    // truncated file over the old one. Its direct-write fallback stays off: it would truncate
    // the old file before the new bytes are known to fit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (exists) {
            result = write_in_place(path, bytes);
            if (result.ok())
                result.stamp = stamp_after(path, bytes);
            return result;
        }
        result.error = ZEB_lst_error::write_failed;
        result.reason = file.errorString();
        return result;
    }
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const int error = errno != 0 ? errno : EIO;
        file.cancelWriting();
        // A short write leaves no error on the device; the failed system call left errno.
        return failure(error);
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
        return result;
    }
    result.stamp = stamp_after(path, bytes);
    return result;
}

#include "telescope/query.h"

#include "objects/coordinate_forms.h"
#include "objects/epochs.h"

#include <cmath>

const QString state_program_path = QStringLiteral("/tcs/ctrl/zeb_get.cgi");
const QString command_program_path = QStringLiteral("/tcs/ctrl/zeb_send.cgi");

namespace {

bool offset_texts_ok(const QString &off_a, const QString &off_z)
{
    bool ok_a = false;
    bool ok_z = false;
    const double a = off_a.toDouble(&ok_a);
    const double z = off_z.toDouble(&ok_z);
    // An offset below a twentieth of an arc second is noise in the form, not a correction.
    return !off_a.isEmpty() && !off_z.isEmpty() && ok_a && ok_z
        && (std::fabs(a) > 0.05 || std::fabs(z) > 0.05);
}

QByteArray encode_value(const QString &value)
{
    // QUrl::toPercentEncoding keeps the unreserved characters; ':' and '+' are kept besides, as
    // the service has always seen them in coordinates ("+22:00:52").
    return QUrl::toPercentEncoding(value, QByteArrayLiteral(":+"));
}

} // namespace

QString epoch_out(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("");
    const Epoch_text epoch = read_epoch_text(text);
    const bool bare = text.at(0).isDigit();
    if (epoch.is_j2000() && !bare)
        return QStringLiteral("2000.0");
    if (epoch.is_year() && bare && epoch.year >= 1950 && epoch.year < 2099)
        return text;
    return QString();
}

QByteArray encode_query(const Query_items &items)
{
    QByteArray query;
    for (const auto &item : items) {
        if (!query.isEmpty())
            query += '&';
        query += encode_value(item.first) + '=' + encode_value(item.second);
    }
    return query;
}

QUrl request_url(const QString &web_host, const QString &path, const Query_items &items)
{
    QUrl url(QStringLiteral("http://") + web_host + path, QUrl::TolerantMode);
    // Every '%' in the encoded query is one that encode_query wrote, in front of a byte that is
    // not unreserved, so QUrl takes the query as it stands and sends it so.
    if (!items.isEmpty())
        url.setQuery(QString::fromLatin1(encode_query(items)), QUrl::StrictMode);
    return url;
}

bool host_text_ok(const QString &web_host)
{
    for (const QChar c : web_host) {
        if (c == QLatin1Char('/') || c == QLatin1Char('?') || c == QLatin1Char('#')
            || c == QLatin1Char('@') || c.isSpace())
            return false;
    }
    return true;
}

bool host_is_password(const QString &host, const QStringList &passwords)
{
    const QString simplified = host.simplified();
    for (const QString &passwd : passwords) {
        if (!passwd.isEmpty() && simplified == passwd.simplified())
            return true;
    }
    return false;
}

Query_items state_query_items(const QString &passwd)
{
    if (passwd.length() > 1)
        return { { QStringLiteral("Pass"), passwd } };
    return {};
}

Command_items send_query_items(const Command_form &form, const QString &command)
{
    Command_items result;
    if (form.passwd.isEmpty()) {
        result.refusal = Command_refusal::empty_password;
        return result;
    }
    if (!ra_text_ok(form.ra)) {
        result.refusal = Command_refusal::wrong_ra;
        return result;
    }
    if (!dec_text_ok(form.dec)) {
        result.refusal = Command_refusal::wrong_dec;
        return result;
    }
    const QString epoch = epoch_out(form.epoch);
    if (epoch.isNull()) {
        result.refusal = Command_refusal::wrong_epoch;
        return result;
    }
    Query_items &items = result.items;
    items << qMakePair(QStringLiteral("Pass"), form.passwd);
    items << qMakePair(QStringLiteral("RA"), form.ra);
    items << qMakePair(QStringLiteral("Dec"), form.dec);
    if (!epoch.isEmpty())
        items << qMakePair(QStringLiteral("Epoch"), epoch);
    if (!form.name.isEmpty())
        items << qMakePair(QStringLiteral("Name"), form.name);
    if (offset_texts_ok(form.off_a, form.off_z)) {
        items << qMakePair(QStringLiteral("offA"), form.off_a);
        items << qMakePair(QStringLiteral("offZ"), form.off_z);
    }
    items << qMakePair(QStringLiteral("Mess"), QStringLiteral("from ZEB_Obj_List"));
    items << qMakePair(QStringLiteral("Cmd"), command);
    return result;
}

Command_items stop_query_items(const QString &passwd)
{
    Command_items result;
    if (passwd.isEmpty()) {
        result.refusal = Command_refusal::empty_password;
        return result;
    }
    result.items << qMakePair(QStringLiteral("Pass"), passwd);
    result.items << qMakePair(QStringLiteral("Cmd"), QStringLiteral("Stop"));
    return result;
}

QString refusal_log_text(Command_refusal refusal, const Command_form &form)
{
    switch (refusal) {
    case Command_refusal::empty_password:
        return QStringLiteral("Empty ZEB password!");
    case Command_refusal::wrong_ra:
        return QStringLiteral("Wrong or Empty R.A. <") + form.ra + QLatin1Char('>');
    case Command_refusal::wrong_dec:
        return QStringLiteral("Wrong or Empty Decl. <") + form.dec + QLatin1Char('>');
    case Command_refusal::wrong_epoch:
        return QStringLiteral("Wrong Epoch <") + form.epoch + QLatin1Char('>');
    case Command_refusal::none:
        break;
    }
    return QString();
}

Sent_command sent_command(const QString &command, const Query_items &items)
{
    Sent_command sent;
    sent.command = command;
    Query_items shown;
    for (const auto &item : items) {
        if (item.first == QLatin1String("Pass"))
            continue;
        shown << item;
        const std::pair<const char *, QString *> fields[] = { { "Name", &sent.name },
            { "RA", &sent.ra }, { "Dec", &sent.dec }, { "Epoch", &sent.epoch },
            { "offA", &sent.off_a }, { "offZ", &sent.off_z }, { "Cmd", &sent.cmd } };
        for (const auto &field : fields) {
            if (item.first == QLatin1String(field.first))
                *field.second = item.second;
        }
    }
    sent.query = QString::fromLatin1(encode_query(shown));
    return sent;
}

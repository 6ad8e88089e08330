#include "app/settings.h"

#include "build_config.h"

#include <QUrl>
#include <QtGlobal>

QStringList default_web_hosts()
{
    const QString hosts = qEnvironmentVariableIsSet("ZEB_WEB_HOSTS")
        ? qEnvironmentVariable("ZEB_WEB_HOSTS")
        : QString::fromUtf8(ZEB_DEFAULT_WEB_HOSTS);
    QStringList names;
    for (const QString &host : hosts.split(QLatin1Char(';'))) {
        const QString name = host.trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QString default_password()
{
    // In the one form every request uses: a password is always taken simplified from the field,
    // so blanks at its ends do not count and a run of blanks inside counts as one.
    return qEnvironmentVariable("ZEB_PASSWORD").simplified();
}

QNetworkProxy link_proxy()
{
    // Never the desktop's proxy (http_proxy and the like): every request carries the password
    // in its query, which would end up in that proxy's access log.
    const QString setting = qEnvironmentVariable("ZEB_PROXY").trimmed();
    if (setting.isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    const QUrl url = QUrl::fromUserInput(
        setting.contains(QLatin1String("://")) ? setting : QStringLiteral("http://") + setting);
    const bool socks = url.scheme() == QLatin1String("socks5");
    if (!url.isValid() || url.host().isEmpty() || url.port() <= 0
        || (!socks && url.scheme() != QLatin1String("http")))
        return QNetworkProxy(QNetworkProxy::NoProxy);
    QNetworkProxy proxy(socks ? QNetworkProxy::Socks5Proxy : QNetworkProxy::HttpProxy, url.host(),
        quint16(url.port()), url.userName(), url.password());
    return proxy;
}

bool link_proxy_usable()
{
    const QString setting = qEnvironmentVariable("ZEB_PROXY").trimmed();
    return setting.isEmpty() || link_proxy().type() != QNetworkProxy::NoProxy;
}

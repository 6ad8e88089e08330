#include "app/settings.h"

#include "build_config.h"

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
    return qEnvironmentVariable("ZEB_PASSWORD");
}

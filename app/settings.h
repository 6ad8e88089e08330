#pragma once

#include <QString>
#include <QStringList>

// The two site settings. The web hosts come from the build (ZEB_DEFAULT_WEB_HOSTS) unless the
// environment variable ZEB_WEB_HOSTS names others; the password only ever comes from the
// environment variable ZEB_PASSWORD, so that it is neither compiled in nor packaged.
QStringList default_web_hosts();
QString default_password();

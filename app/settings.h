#pragma once

#include <QNetworkProxy>
#include <QString>
#include <QStringList>

// The two site settings. The web hosts come from the build (ZEB_DEFAULT_WEB_HOSTS) unless the
// environment variable ZEB_WEB_HOSTS names others; the password only ever comes from the
// environment variable ZEB_PASSWORD, so that it is neither compiled in nor packaged.
QStringList default_web_hosts();
QString default_password();

// The proxy of the link to the control service: none, unless ZEB_PROXY names one
// ("host:port", "http://host:port" or "socks5://host:port"). The desktop's proxy settings are
// never used.
QNetworkProxy link_proxy();
// False when ZEB_PROXY is set but names no proxy that can be used (the link then goes direct).
bool link_proxy_usable();

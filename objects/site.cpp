#include "objects/site.h"

#include "build_config.h"

const ZEB_site &zeb_site()
{
    static const ZEB_site site { ZEB_SITE_LATITUDE, ZEB_SITE_LONGITUDE,
        ZEB_SITE_UTC_OFFSET_MINUTES };
    return site;
}

#pragma once

// The telescope's site as the build sets it (ZEB_SITE_LATITUDE, ZEB_SITE_LONGITUDE,
// ZEB_SITE_UTC_OFFSET_MINUTES). The site keeps one civil time all year, so a fixed offset from
// UTC is all that local time at the site needs; the computer's own time zone never enters.
struct ZEB_site
{
    double latitude_deg; // north positive
    double longitude_deg; // east positive
    int utc_offset_minutes; // site civil time minus UTC
};

const ZEB_site &zeb_site();

#include "objects/pointing_check.h"

#include "objects/site.h"
#include "objects/zeb_object.h"

Pointing_check check_pointing(double ra, double dec)
{
    return check_pointing(ra, dec, sidereal_time, zeb_site());
}

Pointing_check check_pointing(double ra, double dec, double st, const ZEB_site &site)
{
    Pointing_check check;
    if (!(st >= 0))
        return check;
    to_horizontal(ra, dec, st, site, check.azimuth, check.zenith_dist);
    // Written so that a coordinate that is no number falls outside and asks.
    const bool inside
        = check.zenith_dist > pointing_band_low && check.zenith_dist < pointing_band_high;
    check.verdict = inside ? Pointing_verdict::inside : Pointing_verdict::outside;
    return check;
}

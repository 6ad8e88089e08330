#include "objects/mount.h"

#include "build_config.h"

#include <cmath>

const ZEB_mount &zeb_mount()
{
    static const ZEB_mount mount = [] {
        ZEB_mount m;
        m.rotation_limit = ZEB_ROTATION_LIMIT;
        m.az_rate = ZEB_SLEW_AZ_RATE;
        m.el_rate = ZEB_SLEW_EL_RATE;
        m.settle_s = ZEB_SLEW_SETTLE;
        const double range[2] = { ZEB_AZ_RANGE };
        if (range[0] < range[1]) {
            m.az_min = range[0];
            m.az_max = range[1];
        }
        m.next_minutes = ZEB_NEXT_MINUTES;
        return m;
    }();
    return mount;
}

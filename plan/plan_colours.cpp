#include "plan/plan_colours.h"

Plan_chart_colours plan_chart_colours(bool night)
{
    if (night) {
        return { { QStringLiteral("#2a1410"), QStringLiteral("#22100d"), QStringLiteral("#1a0c0a"),
                     QStringLiteral("#130908"), QStringLiteral("#0c0505") },
            { QStringLiteral("#c04848"), QStringLiteral("#a86030"), QStringLiteral("#d07050"),
                QStringLiteral("#903848"), QStringLiteral("#b85838"), QStringLiteral("#a04060"),
                QStringLiteral("#c08058"), QStringLiteral("#883020"), QStringLiteral("#b06868"),
                QStringLiteral("#986040") },
            QStringLiteral("#501010"), QStringLiteral("#602020"), 90, 140,
            QStringLiteral("#502020"), 160, QStringLiteral("#c05050"), QStringLiteral("#100404"),
            210, QStringLiteral("#804040"), QStringLiteral("#e03020"), QStringLiteral("#000000") };
    }
    return { { QStringLiteral("#fbf6e4"), QStringLiteral("#e2e7f2"), QStringLiteral("#ccd4e7"),
                 QStringLiteral("#b6c1db"), QStringLiteral("#a2aecd") },
        { QStringLiteral("#1f4e9a"), QStringLiteral("#b32525"), QStringLiteral("#1d7a33"),
            QStringLiteral("#7b2c8f"), QStringLiteral("#a85a00"), QStringLiteral("#006d77"),
            QStringLiteral("#5b3a1e"), QStringLiteral("#9c1c6b"), QStringLiteral("#3a3a3a"),
            QStringLiteral("#4a6210") },
        QStringLiteral("#b42828"), QStringLiteral("#962828"), 40, 110, QStringLiteral("#5a5a6e"),
        90, QStringLiteral("#781414"), QStringLiteral("#ffffff"), 200, QStringLiteral("#808080"),
        QStringLiteral("#d01010"), QStringLiteral("#101010") };
}

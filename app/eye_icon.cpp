/*
 * Draws the eye of the show-password button from a built-in pixmap and returns it in the colours
 * now in force. The icon is a finished picture that does not follow a later switch, so after
 * set_night_colours() it has to be fetched and set again, as apply_night() does.
 */
#include "app/eye_icon.h"

#include "look/night_image.h"
#include "look/night_palette.h"

#include <QPixmap>

namespace {

// The show-password button's eye: an almond outline with a round pupil, in greys on white.
// clang-format off
static const char *const eye_xpm[] = {
    "20 14 13 1",
    "  c #ffffff",
    ". c #fafafa",
    "+ c #eeeeee",
    "@ c #e9e9e9",
    "# c #e3e3e3",
    "$ c #dedede",
    "% c #cdcdcd",
    "& c #c8c8c8",
    "* c #b7b7b7",
    "= c #b2b2b2",
    "- c #b1b1b1",
    "; c #acacac",
    "> c #a6a6a6",
    "      +$*--*$+      ",
    "    .%>>>>>>>>%.    ",
    "   +*>*#.  .#*>*+   ",
    "  +;-@        @-;+  ",
    " +;&.   %--%   .&;+ ",
    ".;&    %>>>>%    &;.",
    "%&     ->>>>-     &%",
    "%&     ->>>>-     &%",
    ".;&    %>>>>%    &;.",
    " +;&.   %--%   .&;+ ",
    "  +;-@        @-;+  ",
    "   +*>*#.  .#*>*+   ",
    "    .%>>>>>>>>%.    ",
    "      +$*--*$+      "
};
// clang-format on

} // namespace

QIcon eye_icon()
{
    const QPixmap day(eye_xpm);
    if (!night_colours())
        return QIcon(day);
    // The recolouring works on a QImage, hence the way from pixmap to image and back.
    return QIcon(QPixmap::fromImage(night_line_image(day.toImage())));
}

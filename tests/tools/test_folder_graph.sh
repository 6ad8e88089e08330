#!/usr/bin/env bash
# tools/folder_graph.sh on small trees made here: it passes a tree whose folders are floors and
# fails each planted include that breaks them, naming the file.
set -uo pipefail
script=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0

put() { # put FILE LINE...
  mkdir -p "$tree/$(dirname "$1")"
  local f=$1
  shift
  printf '%s\n' "$@" >"$tree/$f"
}

# expect STATUS NAME [TEXT]: the script's exit status on the tree, and a text its report holds.
expect() {
  local want=$1 name=$2 text=${3:-}
  local out status
  out=$(bash "$script" "$tree" 2>&1)
  status=$?
  if [ "$status" -ne "$want" ]; then
    echo "FAIL $name: exit status $status, expected $want"
    echo "$out"
    failures=$((failures + 1))
  elif [ -n "$text" ] && ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL $name: no \"$text\" in"
    echo "$out"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

put objects/zeb_object.h '#pragma once'
put telescope/replies.h '#pragma once' '#include "objects/zeb_object.h"'
put look/night_palette.h '#pragma once'
put sky/zeb_sky.cpp '#include "sky/zeb_sky.h"' '#include "look/night_palette.h"' \
  '#include "telescope/replies.h"' '#include "ui_zeb_sky.h"' '#include <QtWidgets/QFrame>'
put sky/zeb_sky.h '#pragma once'
put sky/zeb_sky.ui '<ui/>'
put app/zeb_obj_list.h '#pragma once' '#include "sky/zeb_sky.h"'
put app/zeb_obj_list.ui '<ui/>'
# Tests, tools and benchmarks stand above everything.
put tests/sky/test_zeb_sky.cpp '#include "app/zeb_obj_list.h"'
expect 0 "floors kept" "floor 3  app/"

put sky/zeb_sky.cpp '#include "app/zeb_obj_list.h"'
expect 1 "a window includes the main window" \
  'sky/zeb_sky.cpp includes "app/zeb_obj_list.h": sky/ may not include app/ (up)'
put sky/zeb_sky.cpp '#include "sky/zeb_sky.h"'

put sky/zeb_sky.cpp '#include "ui_zeb_obj_list.h"'
expect 1 "a window includes the main window's form" "sky/ may not include app/ (up)"
put sky/zeb_sky.cpp '#include "sky/zeb_sky.h"'

put list/zeb_list.cpp '#include "sky/zeb_sky.h"'
expect 1 "a window includes another" "list/ may not include sky/ (sideways)"
rm "$tree/list/zeb_list.cpp"

# A file stands on its folder's floor, whatever it defines: a part of the main window kept in
# telescope/ is telescope's, and may not include the main window.
put telescope/polling.cpp '#include "app/zeb_obj_list.h"' '#include "ui_zeb_obj_list.h"' \
  '' 'void ZEB_Obj_List::zeb_get_timer() { }'
expect 1 "a part of the main window in telescope/" \
  'telescope/polling.cpp includes "app/zeb_obj_list.h": telescope/ may not include app/ (up)'
rm "$tree/telescope/polling.cpp"

put telescope/replies.h '#pragma once' '#include "app/zeb_obj_list.h"' '// ZEB_Obj_List::x'
expect 1 "a rule of the link includes the main window" "telescope/ may not include app/ (up)"
put telescope/replies.h '#pragma once' '#include "objects/zeb_object.h"'

put objects/zeb_object.h '#pragma once' '#include "telescope/replies.h"'
expect 1 "a circle" "in a circle"
put objects/zeb_object.h '#pragma once'

put extra/thing.h '#pragma once'
expect 1 "a folder on no floor" "folder extra/ (extra/thing.h) stands on no floor"
rm -r "$tree/extra"

# The model library's files include nothing of the widget library, whichever folder it is in.
put telescope/CMakeLists.txt 'target_sources(zeb_obj_list_model PRIVATE' '  replies.h replies.cpp)' \
  'target_sources(zeb_obj_list_core PRIVATE' '  zeb_link.h zeb_link.cpp)'
put telescope/zeb_link.h '#pragma once' '#include <QNetworkAccessManager>'
put telescope/replies.cpp '#include "telescope/replies.h"' '#include <QString>'
expect 0 "a model file with Qt Core only"
put telescope/replies.cpp '#include "telescope/zeb_link.h"'
expect 1 "a model file includes a widget-library file of its own folder" \
  'telescope/replies.cpp includes "telescope/zeb_link.h", a file of the widget library'
put telescope/replies.cpp '#include <QLabel>'
expect 1 "a model file includes a widget header" "a header of Qt's widget, GUI or network modules"
put telescope/replies.cpp '#include "ui_zeb_sky.h"'
expect 1 "a model file includes a form" "a generated form"
put telescope/replies.cpp '#include "telescope/replies.h"'

expect 0 "floors kept again"
[ "$failures" -eq 0 ]

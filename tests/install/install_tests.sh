#!/usr/bin/env bash
# The install step, the Debian package and the package installed on this machine.
#
#   install_tests.sh install         : cmake --install into a staging tree, check the layout
#                                      and run the program there through its launcher link
#   install_tests.sh package         : build the .deb with CPack, check its fields, contents and
#                                      dependencies, and run the program from an unpacked copy;
#                                      the machine's package database is only read
#   install_tests.sh package-install : apt-get install the .deb into this machine, run the
#                                      program, purge the package again: only as root and only
#                                      when ZEB_TEST_SYSTEM_INSTALL=1 asks for it (on a machine
#                                      that is thrown away afterwards), since it takes an
#                                      installed copy of the program away
#   install_tests.sh user-install    : cmake --install --prefix ~/.local as a user without root
#                                      (as root: as the user "nobody", from a copy of what the
#                                      install reads), run the program there
#   install_tests.sh subproject      : a small parent project that takes this one in with
#                                      add_subdirectory: it configures, builds and packages only
#                                      itself
#   install_tests.sh multi-config    : a "Ninja Multi-Config" build of the program (slow: run by
#                                      tools/test.sh, not by ctest), run from its build tree
#
# Settings come from the environment (tests/install/CMakeLists.txt): ZEB_SOURCE_DIR,
# ZEB_BUILD_DIR, ZEB_CMAKE, ZEB_CPACK, ZEB_PRESS_MENU (the preloaded observer), ZEB_PREFIX,
# ZEB_APPDIR, ZEB_VERSION, ZEB_HOSTS (the default web hosts, separated by ','), ZEB_QT_MAJOR
# (5 or 6: the Qt of the build), ZEB_TEST_SYSTEM_INSTALL. Exit status 77 means skipped, with
# the reason on standard output.
set -u

mode=${1:?mode}
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
skip() {
  echo "SKIPPED: $*"
  exit 77
}

work=$(mktemp -d)
cleanup_steps=("rm -rf '$work'")
cleanup() {
  for ((i = ${#cleanup_steps[@]} - 1; i >= 0; i--)); do eval "${cleanup_steps[i]}"; done
}
trap cleanup EXIT

# A folder relative to the prefix lies under it.
under_prefix() {
  case "$2" in
    /*) echo "$2" ;;
    *) echo "$1/$2" ;;
  esac
}

# Starts the program through the given launcher link with the observer preloaded, and checks
# that it found its manuals and catalogue in the folder of the real executable.
# Any further arguments come before the program: a command that runs it as another user.
run_program() {
  local launcher=$1 appdir=$2 out="$work/out.txt"
  shift 2
  # Under sanitizers the preloaded library would come before the sanitizer runtime.
  "$@" env LD_PRELOAD="$ZEB_PRESS_MENU" ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0 \
    timeout 60 "$launcher" >"$out" 2>"$work/err.txt"
  local status=$?
  [ "$status" -eq 0 ] || fail "$launcher ended with status $status"
  echo "--- output of $launcher"
  cat "$out"
  echo "---"
  grep -q '^ZEB_Obj_List start ' "$out" || fail "no start line"
  # Looked up at start (the English manual) and by the switch (the catalogue and the manual).
  if grep -q "^Can't \(find\|read\) " "$out"; then fail "a manual was not found"; fi
  grep -qxF "$appdir/zeb_obj_list_ru_RU.qm Ok!" "$out" \
    || fail "the switch did not load $appdir/zeb_obj_list_ru_RU.qm"
  [ "$(tail -n 1 "$out" | cut -c1-18)" = "ZEB_Obj_List stop " ] || fail "no stop line at the end"
}

# Copies the install scripts of the build tree, and every file of the build and source trees that
# they name, into $1/build and $1/src, with the copied scripts naming the copies: what
# `cmake --install $1/build` then reads lies in $1 alone.
stage_install_inputs() {
  local stage=$1 path rel
  mkdir -p "$stage"
  (cd "$ZEB_BUILD_DIR" && find . -name cmake_install.cmake) | while read -r rel; do
    mkdir -p "$stage/build/$(dirname "$rel")"
    cp "$ZEB_BUILD_DIR/$rel" "$stage/build/$rel"
  done
  grep -ho "\"\($ZEB_BUILD_DIR\|$ZEB_SOURCE_DIR\)/[^\"\$]*\"" \
    $(find "$stage/build" -name cmake_install.cmake) | tr -d '"' | sort -u | while read -r path; do
    [ -e "$path" ] || continue
    case "$path" in
      "$ZEB_BUILD_DIR"/*) rel="build/${path#"$ZEB_BUILD_DIR"/}" ;;
      *) rel="src/${path#"$ZEB_SOURCE_DIR"/}" ;;
    esac
    [ -e "$stage/$rel" ] && continue # an install script, copied above
    mkdir -p "$stage/$(dirname "$rel")"
    cp -a "$path" "$stage/$rel"
  done
  # The build tree first: it may lie inside the source tree.
  find "$stage/build" -name cmake_install.cmake -exec sed -i \
    -e "s|$ZEB_BUILD_DIR/|$stage/build/|g" -e "s|\"$ZEB_BUILD_DIR\"|\"$stage/build\"|g" \
    -e "s|$ZEB_SOURCE_DIR/|$stage/src/|g" {} +
}

png_size() {
  # Width and height of a PNG: big-endian words at bytes 16 and 20 of its header chunk.
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'
}

check_desktop_entry() {
  local entry=$1
  [ -f "$entry" ] || {
    fail "no desktop entry $entry"
    return
  }
  local metainfo
  metainfo="$(dirname "$entry")/../metainfo/ru.zeb.zeb_obj_list.metainfo.xml"
  if [ -f "$metainfo" ]; then
    if command -v appstreamcli >/dev/null; then
      appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
    else
      fail "appstreamcli is not installed (tools/setup.sh installs it)"
    fi
  else
    fail "no AppStream entry $metainfo"
  fi
  for line in '[Desktop Entry]' 'Type=Application' 'Exec=zeb_obj_list' 'Icon=zeb_obj_list'; do
    grep -qxF "$line" "$entry" || fail "$entry lacks '$line'"
  done
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
  fi
}

build_package() {
  "$ZEB_CPACK" --config "$ZEB_BUILD_DIR/CPackConfig.cmake" -G DEB -B "$work/deb" >"$work/cpack.txt" 2>&1 \
    || {
      cat "$work/cpack.txt"
      echo "FAIL: cpack failed"
      exit 1
    }
  arch=$(dpkg --print-architecture)
  deb="$work/deb/zeb_obj_list_${ZEB_VERSION}_${arch}.deb"
  [ -f "$deb" ] || {
    ls "$work/deb"
    echo "FAIL: no $deb"
    exit 1
  }
}

case "$mode" in
  install)
    root="$work/root"
    DESTDIR="$root" "$ZEB_CMAKE" --install "$ZEB_BUILD_DIR" >"$work/install.txt" \
      || fail "cmake --install failed: $(cat "$work/install.txt")"
    appdir=$(under_prefix "$ZEB_PREFIX" "$ZEB_APPDIR")
    for f in zeb_obj_list_ru_RU.qm zeb_obj_list_en_US.html zeb_obj_list_ru_RU.html \
      zeb_obj_list_icon.png; do
      [ -f "$root$appdir/$f" ] || fail "no $appdir/$f"
    done
    [ -x "$root$appdir/zeb_obj_list" ] || fail "no program $appdir/zeb_obj_list"
    launcher="$root$ZEB_PREFIX/bin/zeb_obj_list"
    [ -L "$launcher" ] || fail "$ZEB_PREFIX/bin/zeb_obj_list is not a link"
    [ "$(readlink -f "$launcher")" = "$(readlink -f "$root$appdir/zeb_obj_list")" ] \
      || fail "$ZEB_PREFIX/bin/zeb_obj_list does not lead to $appdir/zeb_obj_list"
    check_desktop_entry "$root$ZEB_PREFIX/share/applications/zeb_obj_list.desktop"
    icon="$root$ZEB_PREFIX/share/icons/hicolor/128x128/apps/zeb_obj_list.png"
    if [ -f "$icon" ]; then
      [ "$(png_size "$icon")" = 128x128 ] || fail "the icon is $(png_size "$icon"), not 128x128"
    else
      fail "no icon in share/icons/hicolor/128x128/apps"
    fi
    run_program "$launcher" "$(readlink -f "$root$appdir")"
    ;;

  package)
    command -v dpkg-deb >/dev/null || skip "dpkg-deb is not installed"
    build_package
    field() { dpkg-deb -f "$deb" "$1"; }
    [ "$(field Package)" = zeb-obj-list ] || fail "Package is '$(field Package)'"
    [ "$(field Version)" = "$ZEB_VERSION" ] || fail "Version is '$(field Version)'"
    [ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
    depends=$(field Depends)
    echo "Depends: $depends"
    # liberfa1: the night planner computes with ERFA. The toolkit's packages are those of the Qt
    # the build took.
    if [ "${ZEB_QT_MAJOR:-5}" = 6 ]; then
      qt_packages="libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 qt6-translations-l10n"
    else
      qt_packages="libqt5core5a libqt5gui5 libqt5widgets5 libqt5network5 qttranslations5-l10n"
    fi
    for p in $qt_packages liberfa1; do
      echo ", $depends," | grep -q "[ ,|]$p[ ,(]" || fail "Depends lacks $p"
    done
    description=$(field Description)
    [ -n "$(echo "$description" | head -n 1)" ] || fail "no short description"
    echo "$description" | tr -s ' \n' ' ' | grep -qF "${ZEB_HOSTS//,/, }" \
      || fail "the description does not name the default web hosts $ZEB_HOSTS"

    appdir=$(under_prefix /usr "$ZEB_APPDIR")
    dpkg-deb -c "$deb" >"$work/listing.txt"
    # Everything but the folders, as "path" or "path -> link target".
    grep -v '^d' "$work/listing.txt" | sed -E 's/^([^ ]+ +){5}//' | sort >"$work/contents.txt"
    {
      for f in zeb_obj_list zeb_obj_list_en_US.html zeb_obj_list_icon.png zeb_obj_list_ru_RU.html \
        zeb_obj_list_ru_RU.qm; do
        echo ".$appdir/$f"
      done
      echo "./usr/bin/zeb_obj_list -> $(realpath -m --relative-to=/usr/bin "$appdir/zeb_obj_list")"
      echo "./usr/share/applications/zeb_obj_list.desktop"
      echo "./usr/share/metainfo/ru.zeb.zeb_obj_list.metainfo.xml"
      echo "./usr/share/icons/hicolor/128x128/apps/zeb_obj_list.png"
    } | sort >"$work/expected.txt"
    diff -u "$work/expected.txt" "$work/contents.txt" || fail "the package's contents differ"
    grep -q "^-rwxr-xr-x .* \.$appdir/zeb_obj_list$" "$work/listing.txt" \
      || fail "the program is not executable in the package"
    [ -n "$(field Maintainer)" ] || fail "no Maintainer"
    [ -n "$(field Installed-Size)" ] || fail "no Installed-Size"

    # Every dependency is met on this machine (which runs the program from the build tree), so
    # the package installs here; the package database is read, never written.
    IFS=',' read -ra clauses <<<"$depends"
    for clause in "${clauses[@]}"; do
      met=0
      IFS='|' read -ra alternatives <<<"$clause"
      for alternative in "${alternatives[@]}"; do
        read -r name relation version <<<"$(echo "$alternative" | tr -d '()')"
        have=$(dpkg-query -W -f='${Status} ${Version}' "$name" 2>/dev/null) || continue
        case "$have" in "install ok installed "*) ;; *) continue ;; esac
        if [ -z "${relation:-}" ] || dpkg --compare-versions "${have##* }" "$relation" "$version"; then
          met=1
          break
        fi
      done
      [ "$met" -eq 1 ] || fail "the dependency '${clause# }' is not met on this machine"
    done

    # The program as the package holds it, started from an unpacked copy through its launcher
    # link: it finds its manuals and catalogue in the package's folder.
    dpkg-deb -x "$deb" "$work/unpacked" || fail "dpkg-deb cannot unpack the package"
    run_program "$work/unpacked/usr/bin/zeb_obj_list" "$(readlink -f "$work/unpacked$appdir")"
    ;;

  package-install)
    [ "${ZEB_TEST_SYSTEM_INSTALL:-}" = 1 ] \
      || skip "installs into this machine's package database; ZEB_TEST_SYSTEM_INSTALL=1 runs it (on a machine that is thrown away afterwards)"
    [ "$(id -u)" -eq 0 ] || skip "installing the package needs root"
    command -v apt-get >/dev/null || skip "apt-get is not available"
    # One package test at a time on this machine, whoever runs it. The lock lives in /run, where
    # only root writes, and is opened without truncating: a name in /tmp could be a link that
    # another user planted to make root empty some file of its choosing.
    exec 9>>/run/zeb_obj_list_package_test.lock
    flock 9
    if dpkg-query -W -f='${Status}' zeb-obj-list 2>/dev/null | grep -q 'install ok'; then
      skip "zeb-obj-list is installed already; this test leaves it alone"
    fi
    build_package
    export DEBIAN_FRONTEND=noninteractive
    apt_options=(-y -q -o DPkg::Lock::Timeout=300)
    cleanup_steps+=("apt-get ${apt_options[*]} purge zeb-obj-list >/dev/null")
    apt-get "${apt_options[@]}" install "$deb" >"$work/apt.txt" 2>&1 || {
      cat "$work/apt.txt"
      echo "FAIL: apt-get install failed"
      exit 1
    }
    appdir=$(under_prefix /usr "$ZEB_APPDIR")
    [ -L /usr/bin/zeb_obj_list ] || fail "no launcher link /usr/bin/zeb_obj_list"
    run_program /usr/bin/zeb_obj_list "$appdir"
    apt-get "${apt_options[@]}" purge zeb-obj-list >/dev/null 2>&1 || fail "apt-get purge failed"
    unset 'cleanup_steps[${#cleanup_steps[@]}-1]'
    [ ! -e /usr/bin/zeb_obj_list ] || fail "/usr/bin/zeb_obj_list is still there after removal"
    [ ! -e "$appdir" ] || fail "$appdir is still there after removal"
    ;;

  user-install)
    # A user of their own: root would write anywhere, and the point is that nothing outside the
    # prefix must be written.
    as_user=()
    if [ "$(id -u)" -eq 0 ]; then
      command -v setpriv >/dev/null || skip "setpriv is not installed"
      id nobody >/dev/null 2>&1 || skip "there is no user nobody"
      as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups --)
    fi
    home=$(mktemp -d)
    cleanup_steps+=("rm -rf '$home'")
    chmod 755 "$home"
    build_dir=$ZEB_BUILD_DIR
    if [ ${#as_user[@]} -gt 0 ]; then
      chown nobody "$home"
      # nobody may be unable to reach the build tree (a checkout under a folder of mode 0700), and
      # cmake --install writes its list of installed files into the tree it installs from: it
      # installs from a copy of what the install reads, which nobody owns.
      stage="$home/stage"
      stage_install_inputs "$stage"
      cp "$ZEB_PRESS_MENU" "$stage/press_menu.so"
      ZEB_PRESS_MENU="$stage/press_menu.so"
      chown -R nobody "$stage"
      build_dir="$stage/build"
      "${as_user[@]}" test -r "$build_dir/cmake_install.cmake" || {
        echo "FAIL: the user nobody cannot read $build_dir; let TMPDIR name a folder every user may reach"
        exit 1
      }
    fi
    "${as_user[@]}" env HOME="$home" "$ZEB_CMAKE" --install "$build_dir" \
      --prefix "$home/.local" >"$work/install.txt" 2>&1 \
      || fail "cmake --install --prefix ~/.local failed: $(cat "$work/install.txt")"
    appdir=$(under_prefix "$home/.local" "$ZEB_APPDIR")
    case "$appdir" in
      "$home/.local"/*) ;;
      *) fail "ZEB_INSTALL_APPDIR is $ZEB_APPDIR, outside the prefix: no user can install there" ;;
    esac
    [ -x "$appdir/zeb_obj_list" ] || fail "no program $appdir/zeb_obj_list"
    launcher="$home/.local/bin/zeb_obj_list"
    [ -L "$launcher" ] || fail "~/.local/bin/zeb_obj_list is not a link"
    check_desktop_entry "$home/.local/share/applications/zeb_obj_list.desktop"
    if [ ${#as_user[@]} -gt 0 ]; then
      owners=$(find "$home" ! -user nobody | head -n 3)
      [ -z "$owners" ] || fail "files not owned by the installing user: $owners"
    fi
    run_program "$launcher" "$(readlink -f "$appdir")" "${as_user[@]}" env HOME="$home"
    ;;

  subproject)
    parent="$work/parent"
    mkdir -p "$parent/src"
    cat >"$parent/src/CMakeLists.txt" <<PARENT
cmake_minimum_required(VERSION 3.16)
project(parent_of_zeb LANGUAGES CXX)
add_subdirectory("$ZEB_SOURCE_DIR" zeb EXCLUDE_FROM_ALL)
add_executable(parent_tool main.cpp)
install(TARGETS parent_tool DESTINATION bin)
if(WITH_CPACK)
  set(CPACK_GENERATOR TGZ)
  set(CPACK_PACKAGE_NAME parent_of_zeb)
  include(CPack)
endif()
PARENT
    echo 'int main() { return 0; }' >"$parent/src/main.cpp"
    for cpack in OFF ON; do
      b="$parent/build-$cpack"
      "$ZEB_CMAKE" -S "$parent/src" -B "$b" -G Ninja -DWITH_CPACK=$cpack \
        -DZEB_QT_MAJOR="${ZEB_QT_MAJOR:-5}" >"$work/configure.txt" 2>&1 \
        || {
          cat "$work/configure.txt"
          echo "FAIL: the parent does not configure"
          exit 1
        }
      build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$b/CMakeCache.txt")
      [ -z "$build_type" ] || fail "the parent's empty build type became '$build_type'"
      if [ "$cpack" = OFF ]; then
        [ ! -e "$b/CPackConfig.cmake" ] || fail "a parent without CPack got a CPackConfig.cmake"
        [ ! -e "$b/CTestTestfile.cmake" ] || fail "a parent without tests got a CTestTestfile.cmake"
        continue
      fi
      "$ZEB_CMAKE" --build "$b" >"$work/build.txt" 2>&1 || {
        cat "$work/build.txt"
        fail "the parent does not build"
      }
      grep -q zeb_obj_list_core "$work/build.txt" && fail "building the parent built this project"
      (cd "$b" && "$ZEB_CPACK" -G TGZ >"$work/cpack.txt" 2>&1) || fail "cpack failed: $(cat "$work/cpack.txt")"
      tgz=$(ls "$b"/parent_of_zeb-*.tar.gz 2>/dev/null | head -n 1)
      [ -n "$tgz" ] || fail "no package of the parent"
      if [ -n "$tgz" ]; then
        contents=$(tar -tzf "$tgz" | grep -v '/$' | sed 's|^[^/]*/||')
        [ "$contents" = bin/parent_tool ] || fail "the parent's package holds: $contents"
      fi
    done
    ;;

  multi-config)
    b="$work/multi"
    "$ZEB_CMAKE" -S "$ZEB_SOURCE_DIR" -B "$b" -G "Ninja Multi-Config" -DZEB_BUILD_BENCH=OFF \
      -DZEB_QT_MAJOR="${ZEB_QT_MAJOR:-5}" \
      >"$work/configure.txt" 2>&1 || {
      cat "$work/configure.txt"
      echo "FAIL: no Ninja Multi-Config build"
      exit 1
    }
    "$ZEB_CMAKE" --build "$b" --config Debug -j"${ZEB_JOBS:-8}" \
      --target zeb_obj_list zeb_press_menu zeb_get zeb_send >"$work/build.txt" 2>&1 || {
      tail -n 30 "$work/build.txt"
      echo "FAIL: the Debug configuration does not build"
      exit 1
    }
    for f in zeb_obj_list zeb_obj_list_ru_RU.qm zeb_obj_list_en_US.html tcs_sim/zeb_get.cgi \
      tcs_sim/zeb_send.cgi tcs_sim/serve; do
      [ -e "$b/bin/$f" ] || fail "no bin/$f in the multi-config build tree"
    done
    ZEB_PRESS_MENU="$b/bin/tests/libzeb_press_menu.so" run_program "$b/bin/zeb_obj_list" "$b/bin"
    sim=$(mktemp -d)
    cleanup_steps+=("rm -rf '$sim'")
    host=$("$b/bin/tcs_sim/serve" --dir "$sim") || fail "serve finds no programs in the build tree"
    [ -n "$host" ] && "$b/bin/tcs_sim/serve" stop "$sim"
    ;;

  *)
    echo "unknown mode $mode"
    exit 2
    ;;
esac

[ "$failures" -eq 0 ] || {
  echo "$failures check(s) failed"
  exit 1
}
echo "all checks passed"

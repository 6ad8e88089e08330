#!/usr/bin/env bash
# Runs a test program as a user without root: as itself when it is not root, and as the user
# nobody when it is root.
#
#   as_unprivileged.sh PROGRAM [ARGUMENTS...]
#
# nobody may not be able to reach the build tree: a checkout in root's home, or in a folder made
# by mktemp -d, lies under a folder of mode 0700. So the program, the files beside it that it
# looks up next to itself, and the sanitizers' suppression files are copied into a fresh folder
# that nobody may read, and run from there with a home of its own. Exit status 77 means skipped,
# with the reason on standard output.
set -u

program=${1:?program}
shift

if [ "$(id -u)" -ne 0 ]; then
  exec "$program" "$@"
fi

skip() {
  echo "SKIPPED: $*"
  exit 77
}
command -v setpriv >/dev/null || skip "setpriv is not installed"
id nobody >/dev/null 2>&1 || skip "there is no user nobody"
as_nobody=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups --)

stage=$(mktemp -d "${TMPDIR:-/tmp}/zeb_unprivileged.XXXXXX") || exit 1
trap 'rm -rf "$stage"' EXIT
chmod 755 "$stage"
cp -p "$program" "$stage/"
# What the program finds beside itself: every file there that is no program.
find "$(dirname "$program")" -maxdepth 1 -type f ! -perm -u+x -exec cp -p {} "$stage/" \;
mkdir "$stage/home"
chown nobody "$stage/home"

# suppressions=PATH in a sanitizer's options names a file that nobody must read as well.
for var in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
  value=${!var-}
  [ -n "$value" ] || continue
  rewritten=()
  IFS=: read -ra options <<<"$value"
  for option in "${options[@]}"; do
    case "$option" in
      suppressions=*)
        file=${option#suppressions=}
        copy="$stage/${var,,}_$(basename "$file")"
        cp "$file" "$copy" || exit 1
        chmod 644 "$copy"
        option="suppressions=$copy"
        ;;
    esac
    rewritten+=("$option")
  done
  export "$var=$(
    IFS=:
    echo "${rewritten[*]}"
  )"
done

run="$stage/$(basename "$program")"
# A folder above the stage that nobody may not pass (TMPDIR under a home of mode 0700) would
# make every check below fail for a reason that is not theirs: say so instead.
"${as_nobody[@]}" test -x "$run" || {
  echo "FAIL: the user nobody cannot run $run; let TMPDIR name a folder that every user may reach"
  exit 1
}
cd "$stage" || exit 1
HOME="$stage/home" XDG_CONFIG_HOME="$stage/home/.config" ZEB_LOG_DIR="$stage/home/nights" \
  "${as_nobody[@]}" "$run" "$@"

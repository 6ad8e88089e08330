#!/usr/bin/env bash
# Runs ZEB_Obj_List against the control-service simulator: installs what is missing, builds,
# serves the simulator on 127.0.0.1, makes it the first default web host and gives the
# application the simulator's level-4 password, then starts the application.
#
#   tools/run.sh [--headless] [--shot FILE] [--shot-and-exit]
#
# With a display the application opens on it: choose the first host in the host list and press
# "Change". Without one (or with --headless) it runs under Xvfb, chooses the simulator itself,
# saves a screenshot after the first good state reply (default: shot.png in the repository) and
# prints where it is; --shot-and-exit ends the run there, otherwise it runs until interrupted.
# ZEB_BUILD_DIR names the build folder (default: build), ZEB_JOBS the parallel build jobs.
set -euo pipefail
# A relative --shot FILE is the caller's, so it is taken against the folder the script was
# started from, before moving to the repository.
caller="$(pwd)"
cd "$(dirname "$0")/.."
root="$(pwd)"

headless=0
exit_after=0
shot="$root/shot.png"
while [ $# -gt 0 ]; do
  case "$1" in
    --headless) headless=1; shift ;;
    --shot-and-exit) headless=1; exit_after=1; shift ;;
    --shot)
      [ $# -ge 2 ] && [ -n "$2" ] || { echo "tools/run.sh: --shot wants a file name" >&2; exit 2; }
      case "$2" in
        /*) shot="$2" ;;
        *) shot="$caller/$2" ;;
      esac
      shift 2
      ;;
    *) echo "usage: tools/run.sh [--headless] [--shot FILE] [--shot-and-exit]" >&2; exit 2 ;;
  esac
done

bash tools/setup.sh

build="${ZEB_BUILD_DIR:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"${ZEB_JOBS:-$(nproc)}" --target zeb_obj_list zeb_get zeb_send zeb_shot

serve="$build/bin/tcs_sim/serve"
sim_dir="$(mktemp -d "${TMPDIR:-/tmp}/zeb_run.XXXXXX")"
cleanup() {
  "$serve" stop "$sim_dir" 2>/dev/null || true
  rm -rf -- "$sim_dir"
}
trap cleanup EXIT
host="$("$serve" --dir "$sim_dir" --watch $$ 2>/dev/null)"

# The simulator first, then the hosts the build names (or those already in ZEB_WEB_HOSTS).
build_hosts="$(sed -n 's/^ZEB_DEFAULT_WEB_HOSTS:STRING=//p' "$build/CMakeCache.txt")"
export ZEB_WEB_HOSTS="$host;${ZEB_WEB_HOSTS:-$build_hosts}"
ZEB_PASSWORD="$("$serve" password 4)"
export ZEB_PASSWORD

echo "Simulator on $host (state and fault files in $sim_dir)"
if [ "$headless" = 0 ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "Choose $host in the host list and press \"Change\"; the commands take the password" \
    "\"$ZEB_PASSWORD\" in the password field."
  "$build/bin/zeb_obj_list"
else
  args=(--out "$shot")
  if [ "$exit_after" = 1 ]; then args+=(--exit); fi
  xvfb-run -a -s "-screen 0 1600x1000x24" "$build/bin/zeb_shot" "${args[@]}"
fi

#!/usr/bin/env bash
# Checks the Debian package made from a build folder: makes it with cpack in a
# scratch folder, reads its control fields, unpacks it into a scratch root and
# looks for every file it must install (and nothing else), validates the
# desktop entry and the metainfo, runs the packaged binary, starts the desktop
# entry's command as a normal user on a simulated device, and runs lintian.
# Usage: scripts/check-package.sh [build folder [version [application id]]]
# (the test run calls it as the CTest test package.check). Exits non-zero when
# a check fails.
set -euo pipefail

BUILD="$(cd "${1:-build}" && pwd)"
VERSION="${2:-$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")}"
APP_ID="${3:-org.orvo.configurator}"
PACKAGE=orvo-configurator

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli lintian file; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAIL: $tool is missing (scripts/install-deps.sh installs it)"
    exit 1
  fi
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=$((failed + 1))
}

# ---- the package, made as `cpack` in the build folder makes it
if ! (cd "$BUILD" && cpack -G DEB -B "$scratch/out") >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  echo "FAIL: cpack could not make the package"
  exit 1
fi
deb="$(find "$scratch/out" -maxdepth 1 -name "${PACKAGE}_${VERSION}_*.deb" | head -1)"
if [ -z "$deb" ]; then
  ls "$scratch/out"
  echo "FAIL: no ${PACKAGE}_${VERSION}_*.deb"
  exit 1
fi
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# ---- control fields
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = "$PACKAGE" ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$VERSION" ] || fail "Version is '$(field Version)', the project's is $VERSION"
for name in Maintainer Section Description Homepage; do
  [ -n "$(field "$name")" ] || fail "no $name field"
done
# computed from the binaries by dpkg-shlibdeps
depends="$(field Depends)"
for lib in libqt6widgets6 libqt6serialport6 libqt6printsupport6 libc6; do
  [[ "$depends" == *"$lib "* ]] || fail "Depends lacks $lib: $depends"
done
echo "Installed-Size: $(field Installed-Size) KiB"
echo "Depends: $depends"

# ---- a dry install into a scratch root
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
expected=(
  usr/bin/orvo-configurator
  usr/bin/orvo-devsim
  "usr/share/applications/$APP_ID.desktop"
  "usr/share/metainfo/$APP_ID.metainfo.xml"
  usr/lib/udev/rules.d/70-orvo-configurator.rules
  usr/share/man/man1/orvo-configurator.1.gz
  usr/share/man/man1/orvo-devsim.1.gz
  usr/share/doc/orvo-configurator/copyright
  usr/share/doc/orvo-configurator/changelog.gz
  "usr/share/icons/hicolor/scalable/apps/$APP_ID.svg"
)
icon_sizes=(16 24 32 48 64 128 256)
for size in "${icon_sizes[@]}"; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png")
done
(cd "$root" && find . \( -type f -o -type l \) -printf '%P\n' | sort) >"$scratch/files"
echo "files:"
sed 's|^|  /|' "$scratch/files"
for path in "${expected[@]}"; do
  grep -qxF "$path" "$scratch/files" || fail "the package does not install /$path"
done
# Anything else (a test program, a static library) was installed by mistake.
while read -r path; do
  printf '%s\n' "${expected[@]}" | grep -qxF "$path" || fail "the package installs /$path too"
done <"$scratch/files"

for size in "${icon_sizes[@]}"; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
  [ -f "$icon" ] || continue
  file -b "$icon" | grep -q "PNG image data, $size x $size," ||
    fail "$(basename "$(dirname "$(dirname "$icon")")") icon is $(file -b "$icon")"
done

rules="$root/usr/lib/udev/rules.d/70-orvo-configurator.rules"
if [ -f "$rules" ]; then
  for id in 'ATTRS{idVendor}=="0483", ATTRS{idProduct}=="5740"' \
    'ATTRS{idVendor}=="28e9", ATTRS{idProduct}=="018a"'; do
    grep -F "$id" "$rules" | grep -qF 'TAG+="uaccess"' || fail "the udev rule gives no seat access to $id"
  done
fi

# the packaged binary, with the system's libraries
if [ -x "$root/usr/bin/orvo-configurator" ]; then
  shown="$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/orvo-configurator" --version 2>&1)" || true
  [ "$shown" = "orvo-configurator $VERSION" ] || fail "orvo-configurator --version says '$shown'"
fi

# ---- the desktop entry and the metainfo
desktop="$root/usr/share/applications/$APP_ID.desktop"
if [ -f "$desktop" ]; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
  for key in 'Name[ru]' 'Comment[ru]'; do
    awk -F= -v key="$key" '$1 == key && $2 != "" { found = 1 } END { exit !found }' "$desktop" ||
      fail "the desktop entry has no $key"
  done
fi
# ---- the menu entry's command, run as a normal user (nobody, when this runs
# as root), starts the packaged program and opens a device's port: the packaged
# simulator's, which that user owns as the udev rule's uaccess tag makes the
# logged-in user own a plugged-in device. The program logs "State updated" once
# it has read the device's state through the port.
if [ -f "$desktop" ] && [ -x "$root/usr/bin/orvo-devsim" ]; then
  command="$(awk -F= '$1 == "Exec" { print $2; exit }' "$desktop")"
  home="$scratch/home"
  mkdir -p -m 700 "$home"
  as_user=()
  if [ "$(id -u)" = 0 ]; then
    chmod o+x "$scratch"
    chown nobody "$home"
    as_user=(runuser -u nobody --)
    # A pseudo-terminal's lock left by a killed root process cannot be taken
    # over by another user; the process that held it is gone.
    for lock in /run/lock/LCK..pts_*; do
      [ -f "$lock" ] || continue
      kill -0 "$(head -1 "$lock")" 2>/dev/null || rm -f "$lock"
    done
  fi
  log="$home/run.log"
  "${as_user[@]}" env -i HOME="$home" XDG_RUNTIME_DIR="$home" PATH="$root/usr/bin:/usr/bin:/bin" \
    QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='orvo.*.debug=true' COMMAND="$command" bash -c '
      exec >"$HOME/run.log" 2>&1
      orvo-devsim --model TM-40 >"$HOME/sim.out" 2>&1 &
      sim=$!
      for _ in $(seq 50); do grep -q "^/dev/" "$HOME/sim.out" && break; sleep 0.1; done
      port="$(grep -m1 "^/dev/" "$HOME/sim.out")"
      echo "as $(id -un), simulated device on $port"
      $COMMAND --port "$port" &
      app=$!
      for _ in $(seq 150); do grep -q "State updated" "$HOME/run.log" && break; sleep 0.1; done
      kill "$app" "$sim" 2>/dev/null
      wait' || true
  if grep -q "State updated" "$log"; then
    echo "menu entry: '$command' $(head -1 "$log"), read its state"
  else
    cat "$log"
    fail "the menu entry's command '$command' did not read a device's state as a normal user"
  fi
fi

metainfo="$root/usr/share/metainfo/$APP_ID.metainfo.xml"
if [ -f "$metainfo" ]; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
  # the metainfo, its desktop entry and icon found together as installed
  appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"
fi

# ---- lintian, warnings included
# Tags to leave out, each with the reason beside it; none at present (lintian
# reports only information-level tags, such as the hardening flags, which do
# not fail the check).
suppress=()
lintian_args=(--fail-on "error,warning" --tag-display-limit 0)
if [ ${#suppress[@]} -gt 0 ]; then
  lintian_args+=(--suppress-tags "$(
    IFS=,
    echo "${suppress[*]}"
  )")
fi
lintian "${lintian_args[@]}" "$deb" || fail "lintian"

if [ "$failed" -gt 0 ]; then
  echo "package: $failed checks failed"
  exit 1
fi
echo "package: all checks passed"

#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and `make run` need: Qt's Italian
# translation for the toolkit's own dialogs; openbox and XTEST for the tests that run on an
# X server of their own with the window manager users run.
# Idempotent and quiet when everything is already there.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    qt6-base-dev libgl-dev libsqlcipher-dev libicu-dev libbenchmark-dev
    fonts-dejavu-core fonts-liberation2
    qt6-translations-l10n
    xvfb xauth imagemagick poppler-utils
    openbox libxtst-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive

# Another package run (an automatic update, another shell) may hold apt's locks: wait for
# it rather than fail. apt waits for the package database by itself with its lock timeout,
# but `apt-get update` gives up at once on the lock of the package lists, so it is tried
# again while that lock is held.
lock_timeout=600
update_output=$(mktemp)
trap 'rm -f "$update_output"' EXIT
deadline=$((SECONDS + lock_timeout))
told=0
# apt speaks English here whatever the locale, so its message can be recognised.
until LC_ALL=C apt-get -o DPkg::Lock::Timeout=$lock_timeout update -qq 2>"$update_output"; do
    if ! grep -q 'Could not get lock' "$update_output" || [ $SECONDS -ge $deadline ]; then
        cat "$update_output" >&2
        exit 1
    fi
    [ $told -eq 1 ] || echo "Waiting for another package run to release the package lists..."
    told=1
    sleep 5
done
cat "$update_output" >&2
apt-get -o DPkg::Lock::Timeout=$lock_timeout install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null

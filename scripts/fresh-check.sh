#!/usr/bin/env bash
# Tries the README's two commands as a new user would: makes a minimal Debian 12 root with
# debootstrap, clones this repository's committed HEAD into it and runs scripts/run.sh (headless, a
# few frames) and scripts/test.sh there. Catches packages the scripts forget to install, which a
# machine that already has them cannot see. Needs root (chroot, mounts) and debootstrap; the Debian
# mirror is the one this machine's apt uses. Takes minutes (five on a fast machine); not part of CI.
#
#   scripts/fresh-check.sh [ROOT_DIR]     (default: a new folder under ${TMPDIR:-/tmp})
#
# The root is removed at the end unless SW_FRESH_KEEP=1. SW_FUZZ_SECONDS passes through to test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-check: run as root (debootstrap, chroot and mounts need it)" >&2
  exit 1
fi
command -v debootstrap >/dev/null || { echo "fresh-check: apt-get install debootstrap" >&2; exit 1; }

# The mirror of this machine's Debian bookworm entries, so the root installs from the same place.
mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Release: bookworm' 'Origin: Debian' \
  'Identifier: Packages' | head -n 1)
if [ -z "$mirror" ]; then
  echo "fresh-check: no Debian bookworm entry in the apt configuration" >&2
  exit 1
fi

root=${1:-$(mktemp -d "${TMPDIR:-/tmp}/sw-fresh.XXXXXX")}
mounts=()
cleanup() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
  if [ "${SW_FRESH_KEEP:-0}" != 1 ]; then rm -rf --one-file-system "$root"; fi
}
trap cleanup EXIT

start=$(date +%s)
stamp() { echo "== fresh-check: $* ($(($(date +%s) - start)) s)"; }

stamp "debootstrap bookworm into $root"
# git and certificates: what a new user has to fetch the tree; everything else comes from setup.sh.
debootstrap --variant=minbase --include=git,ca-certificates bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
  { tail -n 30 "$root.debootstrap.log"; exit 1; }
rm -f "$root.debootstrap.log"

for m in proc sys dev dev/pts; do
  mkdir -p "$root/$m"
  case $m in
    proc) mount -t proc proc "$root/proc" ;;
    sys) mount -t sysfs sys "$root/sys" ;;
    dev) mount --bind /dev "$root/dev" ;;
    dev/pts) mount -t devpts devpts "$root/dev/pts" ;;
  esac
  mounts+=("$root/$m")
done
mkdir -p "$root/dev/shm"
mount -t tmpfs tmpfs "$root/dev/shm"
mounts+=("$root/dev/shm")
cp /etc/resolv.conf "$root/etc/resolv.conf"

stamp "cloning $(git -C "$repo" rev-parse --short HEAD)"
git clone -q --no-local "$repo" "$root/root/stonewright"

run_in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 SW_FUZZ_SECONDS="${SW_FUZZ_SECONDS:-60}" bash -c "cd /root/stonewright && $1"
}

status=0
stamp "scripts/run.sh --headless --frames 30"
run_in_root "scripts/run.sh --headless --frames 30" || status=1
stamp "scripts/test.sh"
run_in_root "scripts/test.sh" || status=1

if [ $status -eq 0 ]; then stamp "both commands passed"; else stamp "FAILED"; fi
exit $status

#!/usr/bin/env bash
# Runs the README's test command as a new user would: in a minimal Debian 12 root made with
# mmdebstrap, on a fresh clone of this repository's committed HEAD, with no compiler cache.
# Catches anything the suite needs that only a developer's machine has.
#
#   scripts/fresh-root-test.sh [ROOT_DIR]      (needs root; QUARVIX_QUICK is passed through)
#
# The root is kept afterwards for a look inside; remove it with `rm -rf ROOT_DIR`.
set -euo pipefail
cd "$(dirname "$0")/.."
root=${1:-/tmp/quarvix-fresh-root}
[ "$(id -u)" -eq 0 ] || { echo "needs root (chroot and mounts)" >&2; exit 1; }
command -v mmdebstrap >/dev/null || apt-get install -y -qq mmdebstrap
[ -e "$root" ] && { echo "$root exists; remove it first" >&2; exit 1; }

# A plain bookworm with apt, plus what a user needs to clone: nothing of the project's own.
mmdebstrap --variant=apt --include=git,ca-certificates,sudo bookworm "$root" \
  http://deb.debian.org/debian
git clone -q --no-local "$PWD" "$root/root/quarvix"

mounts=()
cleanup() {
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" || true; done
}
trap cleanup EXIT
for m in proc sys dev dev/pts; do
  mount --bind "/$m" "$root/$m"
  mounts+=("$root/$m")
done
mount -t tmpfs tmpfs "$root/tmp" && mounts+=("$root/tmp")
mount -t tmpfs tmpfs "$root/dev/shm" && mounts+=("$root/dev/shm")
cp /etc/resolv.conf "$root/etc/resolv.conf"

start=$(date +%s)
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
  CCACHE_DISABLE=1 QUARVIX_QUICK="${QUARVIX_QUICK:-0}" \
  bash -c 'cd /root/quarvix && ./scripts/test.sh'
echo "== Passed in a fresh root in $(($(date +%s) - start)) s"

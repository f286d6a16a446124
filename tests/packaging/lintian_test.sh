#!/usr/bin/env bash
# The Debian package built by CPack from the already built tree passes lintian with no
# error (its warnings and notes are printed), and the first entry of its changelog names the
# package's version. QUARVIX_BUILD_DIR is set by CTest.
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v lintian >/dev/null || fail "lintian is missing: install the Debian package lintian (scripts/install-deps.sh)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cpack -G DEB --config "$QUARVIX_BUILD_DIR/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) \
    || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
shopt -s nullglob
debs=("$work"/out/quarvix_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one quarvix_*.deb, found ${#debs[@]}"
deb=${debs[0]}

dpkg-deb -x "$deb" "$work/root"
changelog="$work/root/usr/share/doc/quarvix/changelog.gz"
[ -f "$changelog" ] || fail "the package has no changelog.gz"
logged=$(zcat "$changelog" | sed -n '1s/^quarvix (\([^)]*\)).*/\1/p')
[ "$logged" = "$(dpkg-deb -f "$deb" Version)" ] || fail "the changelog names version '$logged', the package $(dpkg-deb -f "$deb" Version)"

# lintian ends with a failure when it reports an error.
status=0
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian reports errors"
echo "PASS"

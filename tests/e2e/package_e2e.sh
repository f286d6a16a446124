#!/usr/bin/env bash
# The Debian package, built by CPack from the already built tree: it holds exactly what
# `cmake --install` installs, every package of its Depends line is installed here, and the
# program extracted from it (`dpkg-deb -x` into a fresh root; the package is not installed
# on this machine) prints its version and opens its window under Xvfb. QUARVIX_BUILD_DIR is
# set by CTest. CPack installs through the build tree's preinstall target, which builds
# what is out of date: the tree is built before the tests run.
source "$(dirname "$0")/e2e_support.sh"

work=$(mktemp -d)
trap 'kill "${APP_PID:-}" "${XVFB_PID:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

(cd "$work" && cpack -G DEB --config "$QUARVIX_BUILD_DIR/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) \
    || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
shopt -s nullglob
debs=("$work"/out/quarvix_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one quarvix_*.deb, found ${#debs[@]}"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quarvix ] || fail "package name '$(field Package)'"
[ "$(field Section)" = devel ] || fail "section '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ -n "$(field Description)" ] || fail "no description"
depends=$(field Depends)
echo "Depends: $depends"
echo "Size: $(stat -c %s "$deb") bytes, Installed-Size: $(field Installed-Size) KiB"
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libpcre2-16-0 libboost-regex; do
    grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib (shlibdeps not run?): $depends"
done

# Every group of the Depends line is met on this machine: one of its alternatives is
# installed (or provided by an installed package, as libboost-regex1.74.0 provides
# libboost-regex1.74.0-icu72), at a version that satisfies the constraint.
dpkg-query -W -f='${db:Status-Abbrev}|${Version}|${Package}, ${Provides}\n' | sed -n 's/^ii *|//p' >"$work/provided"
# The installed version of package $1, or the version of an installed package providing it
# (the version it provides when it names one).
installed_version() {
    local line version names entry
    while IFS='|' read -r version names; do
        IFS=',' read -ra entries <<<"$names"
        for entry in "${entries[@]}"; do
            read -r provided provided_version <<<"$entry"
            [ "$provided" = "$1" ] || continue
            provided_version=$(tr -d '()= ' <<<"${provided_version:-}")
            echo "${provided_version:-$version}"
            return 0
        done
    done <"$work/provided"
}
IFS=',' read -ra groups <<<"$depends"
for group in "${groups[@]}"; do
    met=false
    IFS='|' read -ra alternatives <<<"$group"
    for alternative in "${alternatives[@]}"; do
        read -r name constraint <<<"$alternative"
        version=$(installed_version "$name")
        [ -n "$version" ] || continue
        if [ -n "${constraint:-}" ]; then
            read -r op wanted <<<"$(tr -d '()' <<<"$constraint")"
            case "$op" in
                ">=") op=ge ;; "<=") op=le ;; ">>") op=gt ;; "<<") op=lt ;; "=") op=eq ;;
                *) fail "unknown version relation '$op' in '$alternative'" ;;
            esac
            dpkg --compare-versions "$version" "$op" "$wanted" || continue
        fi
        met=true
        break
    done
    $met || fail "dependency not installed here: $group"
done

# The package holds exactly the files `cmake --install` puts under /usr.
DESTDIR="$work/installed" cmake --install "$QUARVIX_BUILD_DIR" --prefix /usr >/dev/null
(cd "$work/installed" && find . -type f -o -type l | sed 's|^\./|/|' | sort) >"$work/installed.list"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | sort >"$work/package.list"
diff -u "$work/installed.list" "$work/package.list" || fail "the package and cmake --install differ"
for file in /usr/bin/quarvix /usr/share/applications/org.quarvix.Quarvix.desktop \
            /usr/share/metainfo/org.quarvix.Quarvix.metainfo.xml /usr/share/man/man1/quarvix.1.gz \
            /usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/quarvix.png; do
    grep -qx "$file" "$work/package.list" || fail "the package lacks $file"
done
echo "Files:"
cat "$work/package.list"

root="$work/root"
dpkg-deb -x "$deb" "$root"
# The icons are what they claim to be, at their sizes.
for size in 16 32 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/quarvix.png"
    # The PNG signature, then the header chunk's width and height (big-endian, 32 bits).
    [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the ${size}x${size} icon is no PNG"
    read -r w h <<<"$(od -An -tu4 --endian=big -j16 -N8 "$icon")"
    [ "$w $h" = "$size $size" ] || fail "the ${size}x${size} icon is $w x $h"
done
# The installed metainfo, desktop entry and icons agree with one another.
appstreamcli validate-tree --no-net "$root" >"$work/tree.log" 2>&1 || { cat "$work/tree.log" >&2; fail "validate-tree"; }
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/quarvix" --version)
[ "$version" = "Quarvix $(field Version)" ] || fail "--version says '$version', the package $(field Version)"

start_x_server
trap 'kill "${APP_PID:-}" "${XVFB_PID:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
QUARVIX="$root/usr/bin/quarvix"
start_quarvix
wait_for_window "Quarvix" >/dev/null
kill -0 "$APP_PID" 2>/dev/null || fail "the installed program ended"
echo "PASS"

#!/usr/bin/env bash
# Checks the project as a user receives it, never the build tree: installs a
# build into a fresh prefix and builds the C++ examples against it, once with
# find_package(Quelt) and once with pkg-config, and runs them; then makes the
# Debian package, checks its contents and dependencies, unpacks it into an
# empty root and builds an example against what it unpacked.
#   scripts/check-install.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
examples="$root/examples/cpp"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C
# The library folder below the prefix, as the build chose it (lib, or
# lib/<multiarch> for the prefix /usr).
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")

fail() {
  echo "check-install: $*" >&2
  exit 1
}

# Runs an example program and compares what it prints with its expected text.
# An example's arguments, if it takes any, are in expected/NAME.args; windows
# open on Qt's offscreen platform.
check_example() {
  local program=$1 name=$2 args=()
  [[ -f "$examples/expected/$name.args" ]] && read -r -a args <"$examples/expected/$name.args"
  QT_QPA_PLATFORM=offscreen "$program" "${args[@]}" >"$work/actual.txt" 2>"$work/stderr.txt" ||
    { cat "$work/stderr.txt" >&2; fail "$program failed"; }
  diff -u "$examples/expected/$name.txt" "$work/actual.txt" || fail "$program printed something else"
}

# The examples that need nothing but the control and its class library; the
# pkg-config check builds these by hand.
plain_examples=(real_box bounded_box boolean_box)

# Builds the examples in a project of their own against the prefix, with
# nothing of the source tree but the examples' sources, and runs every
# generation of each that the project builds (NAME4, NAME3); each example
# has its expected output in expected/NAME.txt.
check_cmake_consumer() {
  local prefix=$1 out=$2
  cmake -S "$examples" -B "$out" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release >"$out.log" 2>&1 ||
    { cat "$out.log"; fail "the examples do not configure against $prefix"; }
  cmake --build "$out" >>"$out.log" 2>&1 || { cat "$out.log"; fail "the examples do not build against $prefix"; }
  for expected in "$examples"/expected/*.txt; do
    local name ran=0
    name=$(basename "$expected" .txt)
    for generation in 4 3; do
      if [[ -x "$out/$name$generation" ]]; then
        check_example "$out/$name$generation" "$name"
        ran=1
      fi
    done
    ((ran)) || fail "the example $name was not built against $prefix"
  done
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

# Only public headers: each one compiles on its own with the installed
# include folder (and Qt's, for the window layer's), so none of them needs an
# internal header.
qt_flags=$(pkg-config --cflags Qt6Widgets Qt6Test)
for generation in 4 3; do
  while IFS= read -r header; do
    echo "#include \"${header#"$prefix/include/"}\"" |
      g++ -std=c++20 -fPIC -DVCL_GENERATION=$generation -fsyntax-only -I"$prefix/include" $qt_flags -x c++ - ||
      fail "installed header ${header#"$prefix/"} does not compile on its own"
  done < <(find "$prefix/include" -name '*.h' | sort)
done
for expected in bin/formhost4 bin/formhost3 "$libdir/quelt/formhost4-show.so" "$libdir/quelt/formhost3-show.so" \
  include/quelt/QueltDataEntry.h "$libdir/libquelt.so" \
  "$libdir/libquelt-legacy.so" "$libdir/cmake/Quelt/QueltConfig.cmake" "$libdir/pkgconfig/quelt4.pc" \
  "$libdir/pkgconfig/quelt3.pc" share/doc/Quelt/ScriptReference.md; do
  [[ -e "$prefix/$expected" ]] || fail "$expected is not installed"
done
for generation in 40 30; do
  soname=$(readelf -d "$prefix/$libdir/libvcl$generation.so" | sed -n 's/.*SONAME.*\[\(.*\)\]/\1/p')
  [[ "$soname" =~ ^libvcl$generation\.so\.[0-9]+$ ]] || fail "libvcl$generation.so has the SONAME '$soname'"
done

# The installed host programs find their class library through their rpath.
"$prefix/bin/formhost4" --package "$prefix/$libdir/libquelt.so" palette | grep -q TQueltDataEntry ||
  fail "the installed formhost4 does not load the installed package"
"$prefix/bin/formhost3" --package "$prefix/$libdir/libquelt-legacy.so" palette | grep -q TQueltDataEntry ||
  fail "the installed formhost3 does not load the installed legacy package"
# and their show module, which finds the window layer beside it.
QT_QPA_PLATFORM=offscreen "$prefix/bin/formhost4" --package "$prefix/$libdir/libquelt.so" show \
  "$root/examples/order.qfm" --screenshot "$work/installed-show.png" 2>/dev/null && [[ -s "$work/installed-show.png" ]] ||
  fail "the installed formhost4 does not show a form"

check_cmake_consumer "$prefix" "$work/cmake-consumer"

# pkg-config: the compiler line is all a consumer writes.
export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
for generation in 4 3; do
  for name in "${plain_examples[@]}"; do
    source="$examples/$name.cpp"
    # shellcheck disable=SC2046 # the flags are words of their own
    g++ "$source" -o "$work/$name$generation" $(pkg-config --cflags --libs "quelt$generation") \
      -Wl,-rpath,"$(pkg-config --variable=libdir "quelt$generation")" ||
      fail "$name does not build with pkg-config quelt$generation"
    check_example "$work/$name$generation" "$name"
  done
done
# The window example: the control's package and the window layer.
# shellcheck disable=SC2046
g++ -fPIC "$examples/window.cpp" -o "$work/window4" $(pkg-config --cflags --libs quelt4 vclqtplayback4) \
  -Wl,-rpath,"$(pkg-config --variable=libdir quelt4)" || fail "window does not build with pkg-config quelt4 vclqtplayback4"
check_example "$work/window4" window
unset PKG_CONFIG_PATH

# The Debian package.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
deb=$(find "$work/deb" -maxdepth 1 -name '*.deb' | head -n 1)
[[ -n "$deb" ]] || fail "cpack made no .deb"
dpkg-deb -c "$deb" >"$work/contents.txt"
for expected in ./usr/bin/formhost4 ./usr/bin/formhost3 "./usr/$libdir/quelt/formhost4-show.so" \
  "./usr/$libdir/quelt/formhost3-show.so" ./usr/include/quelt/QueltDataEntry.h \
  ./usr/include/vcl/controls/Form.h "./usr/$libdir/libquelt.so" "./usr/$libdir/libquelt-legacy.so" \
  "./usr/$libdir/libvcl40.so.1" "./usr/$libdir/libvcl30.so.1" "./usr/$libdir/cmake/Quelt/QueltConfig.cmake" \
  "./usr/$libdir/pkgconfig/quelt4.pc"; do
  grep -q " $expected\( \|$\)" "$work/contents.txt" || fail "the Debian package lacks $expected"
done
if grep -E 'UnitWork\.h|PrefixScan\.h|NumberValidators\.h|ElfDependencies\.h' "$work/contents.txt"; then
  fail "the Debian package holds internal headers"
fi
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libgcc-s1; do
  [[ "$depends" == *"$library"* ]] || fail "the Debian package does not depend on $library: $depends"
done

# Unpacked into an empty root, the package is enough to build and run an
# example.
dpkg-deb -x "$deb" "$work/root"
check_cmake_consumer "$work/root/usr" "$work/deb-consumer"

echo "check-install: $(basename "$deb") ($depends) and the examples work from the installed tree"

#!/usr/bin/env bash
# Makes the Debian packages from an existing build, without building again:
# installs the build's Runtime and Development components under /usr, strips
# them and splits them the usual way:
#   lib<library><soversion>  one runtime package per shared library, named
#                            after its SONAME (libvcl40-1, libquelt1, ...)
#   libquelt-dev             headers, CMake and pkg-config files, the
#                            development links
#   quelt-tools              the host programs (with their show modules), the
#                            form designers and the form compilers, with manual
#                            pages made from their --help
# Prints the path of each package it writes into OUT (default BUILD/deb).
#   scripts/deb.sh [BUILD_DIR [OUT]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/main}" && pwd)
out=$(mkdir -p "${2:-$build/deb}" && cd "${2:-$build/deb}" && pwd)
[[ -f "$build/CMakeCache.txt" ]] || { echo "deb: $build is no build folder" >&2; exit 1; }
export LC_ALL=C SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
# Libraries of several architectures can be installed side by side only from
# the multiarch folder: a build configured with the prefix /usr, or with
# -DCMAKE_INSTALL_LIBDIR=lib/<multiarch>, has it.
multiarch=""
[[ $libdir == "lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)" ]] && multiarch="Multi-Arch: same"
maintainer="Quelt developers <developers@quelt.dev>"
homepage="https://quelt.dev"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for component in Runtime Development; do
  DESTDIR="$work/$component" cmake --install "$build" --prefix /usr --component "$component" >/dev/null
done
runtime="$work/Runtime/usr"
development="$work/Development/usr"

# The package name Debian gives a library's SONAME: libquelt.so.1 is
# libquelt1, libvcl40.so.1 is libvcl40-1 (a hyphen after a digit).
package_of_soname() {
  local name=${1%%.so.*} major=${1##*.so.}
  [[ $name =~ [0-9]$ ]] && name="$name-"
  echo "$name$major" | tr '[:upper:]' '[:lower:]'
}

soname_of() {
  readelf -d "$1" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p'
}

# What every package carries: the licence in Debian's copyright format and
# the changelog, in /usr/share/doc/PACKAGE.
add_documents() {
  local package=$1 doc="$2/usr/share/doc/$1"
  mkdir -p "$doc"
  {
    echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
    echo "Upstream-Name: Quelt"
    echo "Source: $homepage"
    echo
    echo "Files: *"
    echo "Copyright: 2026 The Quelt developers"
    echo "License: Expat"
    echo
    echo "License: Expat"
    sed -e '1,2d' -e 's/^$/./' -e 's/^/ /' "$root/LICENSE"
  } >"$doc/copyright"
  {
    echo "quelt ($version) unstable; urgency=medium"
    echo
    echo "  * Release $version; the changes are listed in CHANGELOG.md of the sources."
    echo
    echo " -- $maintainer  $(date -u -R -d "@$SOURCE_DATE_EPOCH")"
  } | gzip -9n >"$doc/changelog.gz"
}

# Writes DEBIAN/ of a staged package and packs it. The fields after the
# name come as "Field: value" lines on the standard input.
pack() {
  local package=$1 stage=$2
  add_documents "$package" "$stage"
  mkdir -p "$stage/DEBIAN"
  {
    echo "Package: $package"
    echo "Source: quelt"
    echo "Version: $version"
    echo "Architecture: $arch"
    echo "Maintainer: $maintainer"
    echo "Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)"
    echo "Homepage: $homepage"
    grep -v '^$'
  } >"$stage/DEBIAN/control"
  (cd "$stage" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' | sort -z | xargs -0r md5sum) \
    >"$stage/DEBIAN/md5sums"
  find "$stage" -type d -exec chmod 0755 {} +
  find "$stage" -type f ! -perm /111 -exec chmod 0644 {} +
  dpkg-deb --root-owner-group -Zxz --build "$stage" "$out/${package}_${version}_$arch.deb" >/dev/null
  echo "$out/${package}_${version}_$arch.deb"
}

# The dependencies dpkg-shlibdeps finds for the ELF files given, with the
# project's own libraries mapped to their packages.
depends_of() {
  local shlibs="$work/shlibs" files=("$@")
  mkdir -p "$shlibs/debian"
  echo "Source: quelt" >"$shlibs/debian/control"
  cat "$work"/*.shlibs >"$shlibs/debian/shlibs.local" 2>/dev/null || true
  (cd "$shlibs" && dpkg-shlibdeps -O -l"$runtime/$libdir" "${files[@]/#/-e}" 2>"$work/shlibdeps.log") >"$work/shlibdeps.txt" ||
    { cat "$work/shlibdeps.log" >&2; exit 1; }
  sed -n 's/^shlibs:Depends=//p' "$work/shlibdeps.txt"
}

# The runtime libraries: their shlibs files first, so that the packages that
# link them can depend on them.
libraries=()
while IFS= read -r file; do
  libraries+=("$file")
  soname=$(soname_of "$file")
  echo "${soname%%.so.*} ${soname##*.so.} $(package_of_soname "$soname") (>= $version)" >"$work/$(package_of_soname "$soname").shlibs"
done < <(find "$runtime/$libdir" -maxdepth 1 -type f -name '*.so.*' | sort)
for file in "${libraries[@]}"; do
  soname=$(soname_of "$file")
  package=$(package_of_soname "$soname")
  stage="$work/stage/$package"
  mkdir -p "$stage/usr/$libdir"
  cp -a "$file" "$stage/usr/$libdir/"
  ln -s "$(basename "$file")" "$stage/usr/$libdir/$soname"
  strip --strip-unneeded --remove-section=.comment --remove-section=.note "$stage/usr/$libdir/$(basename "$file")"
  chmod 0644 "$stage/usr/$libdir/$(basename "$file")"
  mkdir -p "$stage/DEBIAN"
  cp "$work/$package.shlibs" "$stage/DEBIAN/shlibs"
  echo "activate-noawait ldconfig" >"$stage/DEBIAN/triggers"
  depends=$(depends_of "$stage/usr/$libdir/$(basename "$file")")
  pack "$package" "$stage" <<EOF
Section: libs
Priority: optional
$multiarch
Depends: $depends
Description: Quelt shared library ${soname%%.so.*}
 Quelt is a component package for a VCL-style class library: a data entry
 combo box that keeps its text valid for a data type while the user types.
 This package holds the shared library $soname,
 which programs built against Quelt load at run time.
EOF
done

# The development package: everything of the Development component.
stage="$work/stage/libquelt-dev"
mkdir -p "$stage"
cp -a "$development" "$stage/usr"
# Qt's headers refuse a program compiled without position-independent code,
# so the window layer's pkg-config files carry -fPIC, which lintian reads as
# a compiler directive that does not belong there.
mkdir -p "$stage/usr/share/lintian/overrides"
for pc in "$stage/usr/$libdir"/pkgconfig/vclqt[0-9].pc; do
  echo "libquelt-dev: pkg-config-bad-directive -fPIC [usr/$libdir/pkgconfig/$(basename "$pc")]"
done >"$stage/usr/share/lintian/overrides/libquelt-dev"
runtime_packages=$(for file in "$work"/*.shlibs; do echo "$(basename "$file" .shlibs) (= $version)"; done | paste -sd, | sed 's/,/, /g')
pack libquelt-dev "$stage" <<EOF
Section: libdevel
Priority: optional
$multiarch
Depends: $runtime_packages
Suggests: g++ (>= 12), cmake (>= 3.22), pkg-config, qt6-base-dev
Description: Quelt data entry control and class library (development files)
 Quelt is a component package for a VCL-style class library: a data entry
 combo box that keeps its text valid for a data type while the user types.
 This package holds the headers, the CMake package (find_package(Quelt)),
 the pkg-config files and the development links of the class libraries,
 the control's packages and the window layer.
EOF

# The programs, each with the manual page its --help makes.
stage="$work/stage/quelt-tools"
mkdir -p "$stage/usr/bin" "$stage/usr/share/man/man1"
programs=()
for program in "$runtime"/bin/*; do
  name=$(basename "$program")
  cp -a "$program" "$stage/usr/bin/"
  strip --strip-unneeded --remove-section=.comment --remove-section=.note "$stage/usr/bin/$name"
  programs+=("$stage/usr/bin/$name")
  LD_LIBRARY_PATH="$build/lib" help2man --no-info --no-discard-stderr --version-string="$version" \
    --name="$(sed -n "s/^$name=//p" <<'NAMES'
formhost4=load Quelt component packages, run their scripts and show their forms (generation 4)
formhost3=load Quelt component packages, run their scripts and show their forms (generation 3)
formdesigner4=place the controls of Quelt component packages on forms (generation 4)
formdesigner3=place the controls of Quelt component packages on forms (generation 3)
formcompiler4=compile a Quelt form file into a C++ header for a program (generation 4)
formcompiler3=compile a Quelt form file into a C++ header for a program (generation 3)
NAMES
)" "$build/bin/$name" | gzip -9n >"$stage/usr/share/man/man1/$name.1.gz"
done
# The host's own modules (its show command), which it opens from beside
# the libraries.
if [[ -d "$runtime/$libdir/quelt" ]]; then
  mkdir -p "$stage/usr/$libdir/quelt"
  for module in "$runtime/$libdir/quelt"/*; do
    cp -a "$module" "$stage/usr/$libdir/quelt/"
    strip --strip-unneeded --remove-section=.comment --remove-section=.note "$stage/usr/$libdir/quelt/$(basename "$module")"
    chmod 0644 "$stage/usr/$libdir/quelt/$(basename "$module")"
    programs+=("$stage/usr/$libdir/quelt/$(basename "$module")")
  done
fi
if [[ -d "$runtime/share/doc" ]]; then
  mkdir -p "$stage/usr/share/doc/quelt-tools"
  find "$runtime/share/doc" -type f -exec cp {} "$stage/usr/share/doc/quelt-tools/" \;
fi
depends=$(depends_of "${programs[@]}")
pack quelt-tools "$stage" <<EOF
Section: devel
Priority: optional
Depends: $depends
Description: Quelt host programs and form designers
 Quelt is a component package for a VCL-style class library: a data entry
 combo box that keeps its text valid for a data type while the user types.
 This package holds formhost4 and formhost3, which load a component
 package, show its palette, run scripts against it and show form files in
 windows, formdesigner4 and formdesigner3, which place a package's
 controls on a form, set their properties and save the form file, and
 formcompiler4 and formcompiler3, which compile a form file into a C++
 header for a program.
EOF

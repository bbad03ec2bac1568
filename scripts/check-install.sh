#!/usr/bin/env bash
# Checks the project as a user receives it, never the build tree: installs a
# build into a fresh prefix and builds the C++ examples and the order-entry
# program (its designed forms through the installed form compiler) against
# it, once with find_package(Quelt) and once with pkg-config, and runs them (the order-entry
# program posts its order to a database it creates, which is read back); asks the CMake
# package for its components with and without Qt; builds an example inside
# a project that adds Quelt with FetchContent; then builds the Debian
# packages from the sources with dpkg-buildpackage, checks their contents,
# dependencies, RUNPATHs and lintian's pedantic verdict, unpacks them into
# an empty root and builds the examples against that, with CMake and with
# the README's pkg-config line; and checks that the README and the CMake
# package's comment name every package and component.
#   scripts/check-install.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
examples="$root/examples/cpp"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C
jobs=$(nproc)
# The library folder below the prefix, as the build chose it (lib, or
# lib/<multiarch> for the prefix /usr).
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
libdir=$(cached CMAKE_INSTALL_LIBDIR)
launcher=$(cached CMAKE_CXX_COMPILER_LAUNCHER)

fail() {
  echo "check-install: $*" >&2
  exit 1
}

# Runs an example program and compares what it prints with its expected text.
# An example's arguments, if it takes any, are in expected/NAME.args; windows
# open on Qt's offscreen platform.
# The expected texts are in the C++ examples' folder unless a third argument
# names another.
check_example() {
  local program=$1 name=$2 folder=${3:-$examples} args=()
  [[ -f "$folder/expected/$name.args" ]] && read -r -a args <"$folder/expected/$name.args"
  QT_QPA_PLATFORM=offscreen "$program" "${args[@]}" >"$work/actual.txt" 2>"$work/stderr.txt" ||
    { cat "$work/stderr.txt" >&2; fail "$program failed"; }
  diff -u "$folder/expected/$name.txt" "$work/actual.txt" || fail "$program printed something else"
}

# The order-entry program plays its demonstration in a folder of its own,
# where it creates its database (orders.db) and posts the order; the row is
# read back with Python's sqlite3 and compared with expected/order-app.rows.
app="$root/examples/app"
check_order_app() {
  local program=$1 folder
  folder=$(mktemp -d "$work/order-app.XXXXXX")
  (cd "$folder" && check_example "$program" order-app "$app")
  python3 "$root/examples/orders-database.py" --show "$folder/orders.db" >"$work/rows.txt" ||
    fail "$program left no database of orders"
  diff -u "$app/expected/order-app.rows" "$work/rows.txt" || fail "$program posted something else"
}

# The order-entry program of examples/app, built by its own CMakeLists.txt
# against the prefix: quelt_add_forms runs the installed form compiler on its
# designed forms, for both generations; each plays its demonstration.
check_application() {
  local prefix=$1 out=$2
  configure "$app" "$out" "$prefix" || { cat "$out.log"; fail "the order-entry program does not configure against $prefix"; }
  cmake --build "$out" >>"$out.log" 2>&1 || { cat "$out.log"; fail "the order-entry program does not build against $prefix"; }
  for generation in 4 3; do
    check_order_app "$out/order-app$generation"
  done
}

# The examples that need nothing but the control and its class library; the
# pkg-config check builds these by hand.
plain_examples=(real_box bounded_box boolean_box)

# Configures a project in SOURCE into OUT against the prefix; the log is
# in OUT.log. Further arguments go to cmake.
configure() {
  local source=$1 out=$2 prefix=$3
  shift 3
  cmake -S "$source" -B "$out" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release \
    ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER="$launcher"} "$@" >"$out.log" 2>&1
}

# Builds the examples in a project of their own against the prefix, with
# nothing of the source tree but the examples' sources, and runs every
# generation of each that the project builds (NAME4, NAME3); each example
# has its expected output in expected/NAME.txt.
check_cmake_consumer() {
  local prefix=$1 out=$2
  configure "$examples" "$out" "$prefix" || { cat "$out.log"; fail "the examples do not configure against $prefix"; }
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

# A project of one line of find_package, in a folder of its own.
consumer_project() {
  local folder=$1 find=$2
  mkdir -p "$folder"
  cat >"$folder/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.22)
project(Consumer LANGUAGES CXX)
$find
add_executable(real_box4 $examples/real_box.cpp)
target_link_libraries(real_box4 PRIVATE Quelt::quelt)
EOF
}

# What find_package(Quelt) answers for each request. Qt is hidden from the
# consumer with CMAKE_DISABLE_FIND_PACKAGE_Qt6, as on a machine without its
# development files. Each case: name | find_package arguments | hide Qt? |
# what the configure log must hold (or "builds" for a consumer that must
# build and run).
check_components() {
  local prefix=$1
  local cases=(
    "console without Qt|COMPONENTS quelt|ON|builds"
    "every component, Qt found|COMPONENTS quelt quelt-legacy vcl40 vcl30 vclqt40 vclqt30|OFF|builds"
    "no components without Qt||ON|builds"
    "window without Qt|COMPONENTS quelt vclqt40|ON|vclqt40 needs Qt6 \\(COMPONENTS Widgets"
    "unknown component|COMPONENTS quelt vclqt50|OFF|Quelt has no component \"vclqt50\""
  )
  local n=0
  for case in "${cases[@]}"; do
    IFS='|' read -r what arguments hide expected <<<"$case"
    local folder="$work/components-$((n += 1))"
    consumer_project "$folder" "find_package(Quelt 2.0 CONFIG REQUIRED $arguments)"
    if [[ $expected == builds ]]; then
      configure "$folder" "$folder/build" "$prefix" -DCMAKE_DISABLE_FIND_PACKAGE_Qt6="$hide" &&
        cmake --build "$folder/build" >>"$folder/build.log" 2>&1 ||
        { cat "$folder/build.log"; fail "components, $what: the consumer does not build"; }
      check_example "$folder/build/real_box4" real_box
    else
      if configure "$folder" "$folder/build" "$prefix" -DCMAKE_DISABLE_FIND_PACKAGE_Qt6="$hide"; then
        fail "components, $what: find_package succeeded"
      fi
      tr -s ' \n' ' ' <"$folder/build.log" | grep -Eq "$expected" ||
        { cat "$folder/build.log"; fail "components, $what: the reason is not given"; }
    fi
  done
  # A build tree is no package: find_package finds nothing there rather
  # than a config without its targets.
  local folder="$work/components-build-tree"
  consumer_project "$folder" 'find_package(Quelt CONFIG QUIET)
if(Quelt_FOUND OR Quelt_CONSIDERED_CONFIGS)
  message(FATAL_ERROR "a build tree offered a Quelt package: ${Quelt_CONSIDERED_CONFIGS}")
endif()
add_library(Quelt::quelt INTERFACE IMPORTED)'
  configure "$folder" "$folder/build" "$build" || { cat "$folder/build.log"; fail "the build tree offers a package"; }
}

# Quelt inside another project's build: the Quelt:: names exist, the tests
# and benchmarks are not configured, and an example links Quelt::quelt.
check_fetchcontent() {
  local folder="$work/fetchcontent"
  mkdir -p "$folder"
  cat >"$folder/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.22)
project(FetchingConsumer LANGUAGES CXX)
include(FetchContent)
FetchContent_Declare(quelt SOURCE_DIR "$root")
FetchContent_MakeAvailable(quelt)
foreach(target Quelt::vcl40 Quelt::vcl30 Quelt::quelt Quelt::quelt-legacy Quelt::vclqt40 Quelt::vclqt30 Quelt::formhost4)
  if(NOT TARGET \${target})
    message(FATAL_ERROR "no \${target} inside this build")
  endif()
endforeach()
if(QUELT_TESTS OR QUELT_BENCHMARKS)
  message(FATAL_ERROR "the tests or benchmarks are configured inside another project")
endif()
add_executable(real_box4 $examples/real_box.cpp)
target_link_libraries(real_box4 PRIVATE Quelt::quelt)
EOF
  # Only what the example links is built, without optimisation or debug
  # information (the build type None adds no flags): the check is that the
  # names resolve and the program runs, and this compiles the class library
  # and the package a second time.
  configure "$folder" "$folder/build" "" -DCMAKE_BUILD_TYPE=None &&
    cmake --build "$folder/build" -j"$jobs" --target real_box4 >>"$folder/build.log" 2>&1 ||
    { cat "$folder/build.log"; fail "a FetchContent consumer does not build"; }
  check_example "$folder/build/real_box4" real_box
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
if grep -n "Up-to-date" "$work/install.log"; then
  fail "the install writes a file twice (above)"
fi
export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"

# Only public headers: each one compiles on its own with the installed
# include folder (and Qt's, for the window layer's), so none of them needs an
# internal header. One compiler a header, as many at once as there are cores.
qt_flags=$(pkg-config --cflags vclqtplayback4 | sed 's/-DVCL_GENERATION=[0-9]//')
export qt_flags prefix
check_header() {
  echo "#include \"${2#"$prefix/include/"}\"" |
    g++ -std=c++20 -fPIC -DVCL_GENERATION="$1" -fsyntax-only -I"$prefix/include" $qt_flags -x c++ - ||
    { echo "check-install: installed header ${2#"$prefix/"} does not compile on its own (generation $1)" >&2; exit 255; }
}
export -f check_header
find "$prefix/include" -name '*.h' | sort | sed 's/^/4 /; p; s/^4/3/' |
  xargs -P "$jobs" -n 2 bash -c 'check_header "$0" "$1"' || fail "an installed header does not compile on its own"

for expected in bin/formhost4 bin/formhost3 "$libdir/quelt/formhost4-show.so" "$libdir/quelt/formhost3-show.so" \
  bin/formcompiler4 bin/formcompiler3 "$libdir/cmake/Quelt/QueltForms.cmake" \
  include/quelt/QueltDataEntry.h "$libdir/libquelt.so" \
  "$libdir/libquelt-legacy.so" "$libdir/cmake/Quelt/QueltConfig.cmake" "$libdir/pkgconfig/quelt4.pc" \
  "$libdir/pkgconfig/quelt3.pc" share/doc/Quelt/ScriptReference.md \
  include/quelt/QueltDBDataEntry.h "$libdir/libquelt-db.so" "$libdir/libquelt-db-legacy.so" \
  "$libdir/pkgconfig/quelt-db4.pc" "$libdir/pkgconfig/quelt-db3.pc"; do
  [[ -e "$prefix/$expected" ]] || fail "$expected is not installed"
done
for library in vcl40 vcl30 quelt quelt-legacy quelt-db quelt-db-legacy vclqt40 vclqt30; do
  soname=$(readelf -d "$prefix/$libdir/lib$library.so" | sed -n 's/.*SONAME.*\[\(.*\)\]/\1/p')
  [[ "$soname" =~ ^lib$library\.so\.[0-9]+$ ]] || fail "lib$library.so has the SONAME '$soname'"
done

# The installed host programs find their class library through their rpath,
# and load a package by its development link or by its SONAME.
for package in libquelt.so libquelt.so.2; do
  "$prefix/bin/formhost4" --package "$prefix/$libdir/$package" palette | grep -q TQueltDataEntry ||
    fail "the installed formhost4 does not load the installed package as $package"
done
"$prefix/bin/formhost3" --package "$prefix/$libdir/libquelt-legacy.so" palette | grep -q TQueltDataEntry ||
  fail "the installed formhost3 does not load the installed legacy package"
"$prefix/bin/formhost4" --package "$prefix/$libdir/libquelt.so" --package "$prefix/$libdir/libquelt-db.so" palette |
  grep -q TQueltDBDataEntry || fail "the installed formhost4 does not load the installed data-aware package"
# and their show module, which finds the window layer beside it.
QT_QPA_PLATFORM=offscreen "$prefix/bin/formhost4" --package "$prefix/$libdir/libquelt.so" show \
  "$root/examples/order.qfm" --screenshot "$work/installed-show.png" >/dev/null 2>&1 && [[ -s "$work/installed-show.png" ]] ||
  fail "the installed formhost4 does not show a form"

check_cmake_consumer "$prefix" "$work/cmake-consumer"
check_application "$prefix" "$work/app-consumer"
check_components "$prefix"
check_fetchcontent

# pkg-config: the compiler line is all a consumer writes; the language
# standard is the program's own choice, so the files name none.
for name in vcl40 vcl30 quelt4 quelt3 vclqt4 vclqt3 vclqtplayback4 vclqtplayback3; do
  if pkg-config --cflags "$name" | grep -q -- "-std="; then
    fail "pkg-config $name sets the language standard: $(pkg-config --cflags "$name")"
  fi
done
for generation in 4 3; do
  for name in "${plain_examples[@]}"; do
    source="$examples/$name.cpp"
    # shellcheck disable=SC2046 # the flags are words of their own
    g++ -std=c++20 "$source" -o "$work/$name$generation" $(pkg-config --cflags --libs "quelt$generation") \
      -Wl,-rpath,"$(pkg-config --variable=libdir "quelt$generation")" ||
      fail "$name does not build with pkg-config quelt$generation"
    check_example "$work/$name$generation" "$name"
  done
done
# The window example: the control's package and the window layer, whose
# file asks for the position-independent code Qt's headers need.
# shellcheck disable=SC2046
g++ -std=c++20 "$examples/window.cpp" -o "$work/window4" $(pkg-config --cflags --libs quelt4 vclqtplayback4) \
  -Wl,-rpath,"$(pkg-config --variable=libdir quelt4)" || fail "window does not build with pkg-config quelt4 vclqtplayback4"
check_example "$work/window4" window
# The order-entry program by hand: the installed form compiler, given the
# control's package and the data-aware box's, writes each form's header
# beside the program, and pkg-config gives the rest.
for generation in 4 3; do
  package=quelt db_package=quelt-db
  [[ $generation == 3 ]] && package=quelt-legacy db_package=quelt-db-legacy
  forms="$work/app-forms$generation"
  mkdir -p "$forms"
  for form in order-app orders-window; do
    (cd "$app" && "$prefix/bin/formcompiler$generation" --package "$prefix/$libdir/lib$package.so" \
      --package "$prefix/$libdir/lib$db_package.so" \
      --class TQueltDataEntry=quelt::TQueltDataEntry:quelt/QueltDataEntry.h \
      --class TQueltDBDataEntry=quelt::TQueltDBDataEntry:quelt/QueltDBDataEntry.h "$form.qfm" "$forms/${form}_form.h") ||
      fail "the installed formcompiler$generation does not compile $form.qfm"
  done
  modules=("quelt-db$generation" "vclsqlite$generation" "vclqtplayback$generation")
  # shellcheck disable=SC2046
  g++ -std=c++20 "$app/order-app.cpp" -I"$forms" -o "$work/order-app$generation" \
    -DQUELT_VERSION="\"$(pkg-config --modversion "quelt$generation")\"" \
    $(pkg-config --cflags --libs "${modules[@]}") -Wl,-rpath,"$(pkg-config --variable=libdir "quelt$generation")" ||
    fail "order-app does not build with pkg-config ${modules[*]}"
  check_order_app "$work/order-app$generation"
done
# Without a display it says in one line what to do instead, and exits with 2.
window_exit=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/window4" >"$work/no-display.txt" 2>&1 || window_exit=$?
[[ $window_exit == 2 && $(wc -l <"$work/no-display.txt") == 1 ]] &&
  grep -q "window4: no display to show the window on.*run with --demo and QT_QPA_PLATFORM=offscreen$" "$work/no-display.txt" ||
  { cat "$work/no-display.txt" >&2; fail "window without a display exits with $window_exit and prints the above"; }
unset PKG_CONFIG_PATH

# The Debian packages, built from the sources by dpkg-buildpackage
# (scripts/deb.sh). The build compiles with this build's compiler lines
# (its build type, flags and warnings as errors, none of Debian's default
# flags), so that the files this build compiled come from ccache and only
# the links and the packaging take time; the packages' own files are
# checked stripped, so no debug packages are made.
build_type=$(cached CMAKE_BUILD_TYPE)
same_lines=(-DCMAKE_BUILD_TYPE="$build_type" -DCMAKE_CXX_FLAGS="$(cached CMAKE_CXX_FLAGS)"
  -DCMAKE_CXX_FLAGS_"${build_type^^}"="$(cached "CMAKE_CXX_FLAGS_${build_type^^}")" -DQUELT_WERROR="$(cached QUELT_WERROR)")
QUELT_CMAKE_OPTIONS=$(printf "'%s' " "${same_lines[@]}") \
  DEB_BUILD_OPTIONS="noddebs ${DEB_BUILD_OPTIONS:-}" \
  "$root/scripts/deb.sh" "$build/deb" >"$work/debs.txt" || fail "scripts/deb.sh failed"
mapfile -t debs <"$work/debs.txt"
deb_of() {
  local found
  found=$(grep -E "/$1_[^/]*\.deb$" "$work/debs.txt") || fail "there is no package $1"
  echo "$found"
}
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
deb_libdir="usr/lib/$multiarch"
# Each package holds what its name says and nothing of another's.
# package | files it must hold (extended regular expressions, one a word)
contents=(
  "libvcl40-2|./$deb_libdir/libvcl40.so.2 ./usr/share/doc/libvcl40-2/copyright"
  "libquelt2|./$deb_libdir/libquelt.so.2 ./usr/share/doc/libquelt2/changelog.gz"
  "libquelt-legacy2|./$deb_libdir/libquelt-legacy.so.2"
  "libvclqt40-2|./$deb_libdir/libvclqt40.so.2"
  "libvclqtplayback30-2|./$deb_libdir/libvclqtplayback30.so.2"
  "libquelt-dev|./usr/include/quelt/QueltDataEntry.h ./usr/include/vcl/controls/Form.h ./$deb_libdir/libquelt.so ./$deb_libdir/cmake/Quelt/QueltConfig.cmake ./$deb_libdir/cmake/Quelt/QueltForms.cmake ./$deb_libdir/pkgconfig/quelt4.pc ./$deb_libdir/pkgconfig/vclqt3.pc"
  "quelt-tools|./usr/bin/formhost4 ./usr/bin/formhost3 ./usr/bin/formdesigner4 ./usr/bin/formcompiler4 ./$deb_libdir/quelt/formhost4-show.so ./$deb_libdir/quelt/formhost3-show.so ./usr/share/man/man1/formhost4.1.gz ./usr/share/man/man1/formdesigner3.1.gz ./usr/share/man/man1/formcompiler4.1.gz ./usr/share/doc/quelt-tools/ScriptReference.md.gz"
)
for entry in "${contents[@]}"; do
  package=${entry%%|*}
  deb=$(deb_of "$package")
  dpkg-deb -c "$deb" >"$work/contents.txt"
  for expected in ${entry#*|}; do
    grep -q " $expected\( \|$\)" "$work/contents.txt" || fail "the package $package lacks $expected"
  done
  if [[ $package != *-dev ]] && grep -E '\.so -> |/include/' "$work/contents.txt"; then
    fail "the package $package holds development files (above)"
  fi
done
for deb in "${debs[@]}"; do
  if dpkg-deb -c "$deb" | grep -E 'UnitWork\.h|PrefixScan\.h|NumberValidators\.h|ElfDependencies\.h'; then
    fail "$(basename "$deb") holds internal headers"
  fi
done
# Stripped, with the runtime packages found by what links them, the
# window layer's development files with Qt's, the control's packages
# recommended by the programs that load them, and Qt's test module asked
# for by none.
file -L "$build/deb/quelt/build/debian/lib/libvcl40.so" | grep -q "not stripped" ||
  fail "the check expects the package build to leave the stripping to the packaging"
dpkg-deb -x "$(deb_of libvcl40-2)" "$work/vcl40"
file -L "$work/vcl40/$deb_libdir/libvcl40.so.2" | grep -q ", stripped" || fail "libvcl40-2 is not stripped"
# package | field | what it must name
relations=(
  "libvcl40-2|Depends|libstdc++6"
  "libquelt2|Depends|libvcl40-2 ("
  "libvclqtplayback40-2|Depends|libvclqt40-2 ("
  "quelt-tools|Depends|libvcl30-2 ("
  "quelt-tools|Recommends|libquelt2, libquelt-legacy2, libquelt-db2, libquelt-db-legacy2"
  "libquelt-dev|Depends|libquelt2 (= "
  "libquelt-dev|Depends|libvclqtplayback30-2 (= "
  "libquelt-dev|Depends|qt6-base-dev"
)
for relation in "${relations[@]}"; do
  IFS='|' read -r package field expected <<<"$relation"
  [[ $(dpkg-deb -f "$(deb_of "$package")" "$field") == *"$expected"* ]] ||
    fail "$package's $field does not name $expected: $(dpkg-deb -f "$(deb_of "$package")" "$field")"
done
for deb in "${debs[@]}"; do
  if [[ $(dpkg-deb -f "$deb" Depends) == *libqt6test* ]]; then fail "$(basename "$deb") depends on Qt's test module"; fi
done
dpkg-deb -e "$(deb_of libquelt2)" "$work/control-libquelt2"
grep -qx "libquelt 2 libquelt2 (>= .*)" "$work/control-libquelt2/shlibs" || fail "libquelt2 has no shlibs entry"
grep -qx "activate-noawait ldconfig" "$work/control-libquelt2/triggers" || fail "libquelt2 does not trigger ldconfig"
# Lintian, pedantic: no errors and no warnings; the informational and
# pedantic remarks it keeps are explained in the design notes, and shown.
lintian --pedantic --display-info "$build/deb"/quelt_*.changes >"$work/lintian.txt" 2>&1 || true
if grep -E '^(E|W): ' "$work/lintian.txt"; then
  fail "lintian finds errors or warnings in the packages (above)"
fi
grep -E '^(I|P): ' "$work/lintian.txt" || true

# Unpacked into an empty root, the packages are enough to build and run the
# examples. No file under /usr carries a RUNPATH: the libraries are where the
# loader looks, so here the programs get the root's library folder.
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$work/root"; done
while IFS= read -r -d '' file; do
  if readelf -h "$file" >/dev/null 2>&1 && readelf -d "$file" 2>/dev/null | grep -E '\((RUNPATH|RPATH)\)'; then
    fail "${file#"$work/root"} carries a RUNPATH (above)"
  fi
done < <(find "$work/root" -type f -print0)
LD_LIBRARY_PATH="$work/root/$deb_libdir" QT_QPA_PLATFORM=offscreen "$work/root/usr/bin/formhost4" \
  --package "$work/root/$deb_libdir/libquelt.so.2" show "$root/examples/order.qfm" \
  --screenshot "$work/packaged-show.png" >/dev/null 2>&1 && [[ -s "$work/packaged-show.png" ]] ||
  fail "the packaged formhost4 does not show a form"
# The installed form compiler, which the order-entry program's build runs,
# finds the root's libraries the same way.
export LD_LIBRARY_PATH="$work/root/$deb_libdir"
check_cmake_consumer "$work/root/usr" "$work/deb-consumer"
check_application "$work/root/usr" "$work/deb-app-consumer"
unset LD_LIBRARY_PATH

# pkg-config against the packages: the README's command line for a program
# with windows builds one whose widgets Qt finds (one line edit per box),
# and a line that names both generations is refused.
export PKG_CONFIG_PATH="$work/root/$deb_libdir/pkgconfig"
readme_line=$(grep -F 'g++ -std=c++20 app.cpp $(pkg-config --cflags --libs quelt4 vclqt4)' "$root/README.md") ||
  fail "the README shows no command line for a program with windows"
(cd "$work" && cp "$root/tests/install/FoundWidgets.cpp" app.cpp && bash -c "$readme_line -o found-widgets") ||
  fail "the README's command line for a program with windows does not build"
QT_QPA_PLATFORM=offscreen "$work/found-widgets" >"$work/found-widgets.txt" || fail "the program of the README's command line failed"
read -r _ boxes _ _ edits <<<"$(tr -d ',' <"$work/found-widgets.txt")"
[[ $boxes -gt 0 && $edits == "$boxes" ]] ||
  fail "Qt finds other widgets than the program made, with the README's command line: $(cat "$work/found-widgets.txt")"
# pkgconf refuses a file that conflicts with one it requires; a line that
# names both generations' files side by side it gives, and the headers stop
# it.
for mixed in "quelt4 quelt3" "quelt3 vclqt4" "vcl40 vcl30" "quelt-db4 vclqtplayback3"; do
  # shellcheck disable=SC2046,SC2086 # the names and flags are words of their own
  if flags=$(pkg-config --cflags $mixed 2>"$work/mixed.txt"); then
    echo '#include "quelt/QueltDataEntry.h"' | g++ -std=c++20 -fsyntax-only $flags -x c++ - 2>"$work/mixed.txt" &&
      fail "a program compiles with the files of both generations: $mixed"
    grep -q "pkg-config was given files of both generations" "$work/mixed.txt" ||
      { cat "$work/mixed.txt" >&2; fail "pkg-config $mixed fails to compile for another reason"; }
  else
    grep -q "conflicts" "$work/mixed.txt" || { cat "$work/mixed.txt" >&2; fail "pkg-config $mixed fails for another reason"; }
  fi
done
unset PKG_CONFIG_PATH

# The lists the documents give are the packages debian/control makes and the
# components the installed CMake package has.
control_packages=$(sed -n 's/^Package: //p' "$root/debian/control" | sort)
built_packages=$(for deb in "${debs[@]}"; do dpkg-deb -f "$deb" Package; done | sort)
[[ $control_packages == "$built_packages" ]] || fail "the packages built are not debian/control's"
components=$(sed -n 's/^set(_Quelt_components \(.*\))$/\1/p' "$work/root/$deb_libdir/cmake/Quelt/QueltConfig.cmake" | tr ';' ' ')
[[ -n $components ]] || fail "the installed QueltConfig.cmake names no components"
for component in $components; do
  grep -q "\`$component\`" "$root/README.md" || fail "the README does not name the component $component"
  grep -Eq "^#  .*\b$component\b" "$root/cmake/QueltConfig.cmake.in" || fail "QueltConfig.cmake's comment does not name the component $component"
done
for package in $control_packages; do
  grep -q "\`$package\`" "$root/README.md" || fail "the README does not name the package $package"
done

echo "check-install: ${#debs[@]} Debian packages and the examples work from the installed tree"

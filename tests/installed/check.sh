#!/usr/bin/env bash
# check.sh BUILD_FOLDER HOST_PROJECT WALKTHROUGH_DOC JAVAC JAVA
set -euo pipefail
build=$1 project=$2 doc=$3 javac=$4 java=$5
work=$(mktemp -d "$build/installed-tree.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

echo "==> Installing into $prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
soname=$(objdump -p "$prefix/lib/libtandemere.so" | awk '$1 == "SONAME" { print $2 }')
[[ $soname == libtandemere.so.1 ]] || { echo "The library's soname is '$soname'" >&2; exit 1; }

echo "==> Building the host project with find_package(Tandemere)"
cmake -S "$project" -B "$work/host" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/host" >/dev/null
"$work/host/installed-host"

echo "==> Building with pkg-config"
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
cc -o "$work/version" "$project/version.c" $(pkg-config --cflags --libs tandemere)
version=$(LD_LIBRARY_PATH=$(pkg-config --variable=libdir tandemere) "$work/version")
echo "$version"
[[ $version == "tandemere $(pkg-config --modversion tandemere)" ]]

echo "==> Compiling and running the Java walk-through"
mkdir -p "$work/java"
awk '/^```java$/ { inside = 1; next } /^```$/ { inside = 0 } inside' "$doc" >"$work/java/HelloHost.java"
jars=$(pkg-config --variable=jar tandemere):$(pkg-config --variable=runtimejar tandemere)
"$javac" -Xlint:all -Werror -cp "$jars" -d "$work/java" "$work/java/HelloHost.java"
output=$("$java" -Xcheck:jni -Djava.library.path="$(pkg-config --variable=libdir tandemere)" -cp "$jars:$work/java" \
  HelloHost 2>"$work/java/log") || { cat "$work/java/log" >&2; exit 1; }
echo "$output"
grep -qx "config_set_sim_app_config_Response for app" <<<"$output" || { cat "$work/java/log" >&2; exit 1; }

#!/usr/bin/env bash
# fetch-flatbuffers-java.sh FOLDER
#
# Puts the FlatBuffers Java runtime in FOLDER/java, from Debian's source package of the installed flatc, so that the
# generated message classes and the runtime they call are of one version. Debian ships no binary of the runtime. The
# source lines are those of the system's own archive, read into a private apt state, so nothing of the system changes.
set -euo pipefail
folder=$1
version=$(dpkg-query -W -f='${source:Version}' flatbuffers-compiler)
if [[ -f $folder/version && $(<"$folder/version") == "$version" ]]; then
  exit 0
fi

echo "==> Fetching the FlatBuffers Java runtime $version"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# apt downloads as its own user where it can.
chmod 755 "$work"
((EUID != 0)) || chown _apt "$work" 2>/dev/null || true
mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/parts"
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")

# The system's entries for its release's main archive, as source entries.
shopt -s nullglob
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [[ -f $list ]] || continue
  awk -v suite="$codename" '$1 == "deb" && $0 ~ "[ \t]" suite "([ \t]|$)" { $1 = "deb-src"; print }' "$list"
done >"$work/parts/archive.list"
for sources in /etc/apt/sources.list.d/*.sources; do
  awk -v suite="$codename" 'BEGIN { RS = ""; ORS = "\n\n" }
    /(^|\n)Types:[^\n]*deb/ && $0 ~ "\nSuites:[^\n]*[ \t]" suite "([ \t\n]|$)" { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
    "$sources"
done >"$work/parts/archive.sources"
[[ -s $work/parts/archive.list || -s $work/parts/archive.sources ]] || {
  echo "No apt source for Debian $codename's main archive was found." >&2
  exit 1
}

apt=(apt-get -q -o "Dir::Etc::SourceList=$work/parts/archive.list" -o "Dir::Etc::SourceParts=$work/parts"
  -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache")
"${apt[@]}" -qq update
# apt checks the package against the archive's signed index, and dpkg-source checks its parts against the package.
(cd "$work" && "${apt[@]}" -qq source "flatbuffers=$version" >/dev/null)

tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'flatbuffers-*')
rm -rf "$folder"
mkdir -p "$folder"
cp -r "$tree/java" "$tree/LICENSE.txt" "$folder/"
echo "$version" >"$folder/version"

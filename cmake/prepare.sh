# Shared by ./run, ./run-tests and .ci/run, which source it from the repository's root.

# Installs whichever packages of the given lists are missing.
install_packages() {
  local wanted missing=() package
  wanted=$(sed 's/#.*//' "$@")
  if ! grep -qs '^VERSION_CODENAME=bookworm' /etc/os-release; then
    check_other_system $wanted
    return
  fi
  for package in $wanted; do
    is_installed "$package" || missing+=("$package")
  done
  ((${#missing[@]})) || return 0

  echo "==> Installing ${missing[*]}"
  local as_root=()
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

is_installed() {
  [[ $(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null) == installed ]]
}

# Elsewhere package names differ, so this only says what to look for and lets the build find out.
check_other_system() {
  local missing=() package
  for package in "$@"; do
    is_installed "$package" || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "This isn't Debian 12, so nothing is installed for you. The build needs your system's equivalents of:" >&2
  printf '  %s\n' "${missing[@]}" >&2
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  echo "==> Building ${*:-everything} ($preset)"
  [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING
  cmake --build --preset "$preset" --parallel "$(nproc)" ${1:+--target "$@"}
}

# End-to-end tests run several real-time processes each, so they get more than a core apiece.
test_jobs() {
  echo $((($(nproc) + 1) / 2))
}

# Shared by the scripts beside this file.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# install_packages [test]: installs what is missing of packages.txt, with "test" the test-only packages too.
install_packages() {
  local missing=() package purpose
  while read -r package purpose; do
    [[ -z $package || $package == \#* ]] && continue
    [[ -n $purpose && $purpose != "${1-}" ]] && continue
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
  done <"$root/packages.txt"
  ((${#missing[@]})) || return 0

  local as_root=()
  if ((EUID != 0)); then
    # Debian leaves sudo out when the installer was given a root password.
    if ! command -v sudo >/dev/null; then
      echo "These Debian packages are missing: ${missing[*]}" >&2
      echo "Install them as root (su -), then run this again:" >&2
      echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
      return 1
    fi
    as_root=(sudo)
  fi
  echo "Installing ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET TARGET [CMAKE OPTION...]
build() (
  cd "$root"
  cmake --preset "$1" --log-level=WARNING "${@:3}" >/dev/null
  cmake --build --preset "$1" --target "$2"
)

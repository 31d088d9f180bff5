# Shared by ./test, ./run and .ci/run, which source it from the project's root.

say() { printf '==> %s\n' "$*"; }

# Installs whichever packages of packages.txt are missing.
install_packages() {
  local wanted installed missing sudo=()
  wanted=$(grep -E '^[a-z]' packages.txt | sort -u)
  installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u)
  mapfile -t missing < <(comm -23 <(echo "$wanted") <(echo "$installed"))
  if ((${#missing[@]} == 0)); then
    say "All packages are installed"
    return
  fi
  say "Installing ${missing[*]}"
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]: brings the targets (all by default) up to date.
build() {
  local preset=$1
  shift
  if [[ ! -f build/$preset/build.ninja ]]; then
    say "Configuring build/$preset"
    cmake --preset "$preset" --log-level=WARNING
  fi
  say "Building build/$preset"
  cmake --build --preset "$preset" --parallel "$(nproc)" ${1:+--target "$@"}
}

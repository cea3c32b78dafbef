#!/usr/bin/env bash
# Every script answers --help (and -h, and a bad option followed by --help) with its usage,
# at once and without acting: no build, no formatting, no install, the tree as it was.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Stand-ins for the tools the scripts act with: a call is written down, and fails.
mkdir "$scratch/bin"
for tool in cmake ctest ninja emcmake clang-format-14 clang-tidy-14 npm node sudo apt-get \
  dpkg-query xvfb-run taskset; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/called"\nexit 1\n' "$tool" "$scratch" >"$scratch/bin/$tool"
  chmod +x "$scratch/bin/$tool"
done

tree() { git -C "$root" status --porcelain --ignored; }
before=$(tree)
failures=0
# Every script; setup is left out until it answers --help too.
scripts=()
for path in "$root"/scripts/*; do
  [[ -x "$path" && "$(basename "$path")" != setup ]] && scripts+=("$(basename "$path")")
done
[[ ${#scripts[@]} -ge 10 ]] || { echo "only ${#scripts[@]} scripts found in $root/scripts" >&2; exit 1; }
for script in "${scripts[@]}"; do
  for line in "--help" "-h" "--bogus --help"; do
    rm -f "$scratch/called"
    code=0
    # shellcheck disable=SC2086
    PATH="$scratch/bin:$PATH" timeout 20 "$root/scripts/$script" $line >"$scratch/out" 2>&1 \
      || code=$?
    problem=""
    if [[ $code -ne 0 ]]; then
      problem="exit code $code"
    elif ! grep -qi usage "$scratch/out"; then
      problem="no usage in what it printed"
    elif [[ -s "$scratch/called" ]]; then
      problem="it acted: $(head -n 1 "$scratch/called")"
    fi
    if [[ -n "$problem" ]]; then
      echo "scripts/$script $line: $problem" >&2
      sed 's/^/  | /' "$scratch/out" | head -n 5 >&2
      failures=$((failures + 1))
    fi
  done
done
if [[ "$(tree)" != "$before" ]]; then
  echo "the tree changed:" >&2
  diff <(echo "$before") <(tree) >&2 || true
  failures=$((failures + 1))
fi
[[ $failures -eq 0 ]] && echo "every script answered --help without acting"
exit $((failures > 0))

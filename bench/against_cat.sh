#!/usr/bin/env bash
# Times kezurin-cli against cat, the floor (read and write the bytes, nothing
# else), on 10 MB of real code from Debian packages, in pairs: cat and each
# mode run in turn, round after round, each writing a fresh output file, and
# each mode's figure is the median over the rounds of its time over cat's in
# the same round. The inputs:
# - real C and C++ headers (/usr/include): --encoding cp932, the default mode
#   (--encoding auto) and --syntax c;
# - the same headers with UTF-8 Japanese comments and strings (about 15% of
#   the bytes): the default mode and --syntax c;
# - for every other exact syntax, real code in its language (the table below).
# Goals: at most 1.5x cat for C, at most 2x for the other syntaxes.
# Usage: bench/against_cat.sh [ROUNDS [BASELINE_CLI]]; with BASELINE_CLI (a
# kezurin-cli built from other code) each mode runs with it too, in the same
# rounds, for a comparison measured in the same minutes.
set -euo pipefail
source "$(dirname "$0")/../tools/lib/common.sh"

rounds=${1:-21}
baseline=${2:-}
megabytes=10

# Real code of each other syntax: the Debian packages that ship it, and its files' endings there.
declare -A syntax_packages=(
  [json]="node-typescript node-bootstrap"
  [css]="libjs-bootstrap fonts-font-awesome libjs-jquery-ui"
  [scss]="node-bootstrap fonts-font-awesome"
  [less]="node-less libjs-bootstrap fonts-font-awesome"
)
declare -A syntax_files=(
  [json]="*.json"
  [css]="*.css"
  [scss]="*.scss"
  [less]="*.less"
)

ensure_native_toolchain
# shellcheck disable=SC2068
ensure_packages libc6-dev linux-libc-dev libstdc++-12-dev ${syntax_packages[@]}
say "building kezurin-cli"
cmake_build peers
work=$KEZURIN_BUILD/peers/against_cat
mkdir -p "$work"
cli=$KEZURIN_BUILD/peers/cli/kezurin-cli
runner=$work/paired_runs
g++ -O2 -std=c++20 -o "$runner" "$KEZURIN_ROOT/bench/paired_runs.cpp"

# MEGABYTES of the files that `find` lists (ARGS), in sorted order, whole
# files, round again as needed (up to 100 times). With JAPANESE=1, a UTF-8
# Japanese comment after every fifth line and a Japanese string every
# fifteenth, as a Japanese project's code has them: about 15% of the bytes.
fill() {
  local target=$1
  shift
  # UTF-8 files only (a few headers are Latin-1), so that --encoding auto reads them as UTF-8.
  mapfile -t files < <(find "$@" -type f -exec env LC_ALL=C.UTF-8 grep -Laxv '.*' {} + 2>/dev/null | LC_ALL=C sort)
  [ ${#files[@]} -gt 0 ] || { echo "no files for $target" >&2; return 1; }
  for _ in $(seq 100); do printf '%s\n' "${files[@]}"; done >"$work/files.txt"
  LC_ALL=C awk -v limit=$((megabytes * 1000000)) -v japanese="${JAPANESE:-0}" '{
      while ((getline line < $0) > 0) {
        n++
        if (japanese && n % 5 == 0) line = line "  // 表示の設定を確認"
        print line
        bytes += length(line) + 1
        if (japanese && n % 15 == 0) {
          print "static const char *message_" n " = \"予定表を読み込めません\";"
          bytes += 70
        }
      }
      close($0)
      if (bytes >= limit) exit
    }' "$work/files.txt" >"$target"
  rm "$work/files.txt"
}

say "making the inputs ($megabytes MB each)"
headers=$work/headers.h
fill "$headers" /usr/include -name '*.h'
japanese=$work/japanese.c
JAPANESE=1 fill "$japanese" /usr/include -name '*.h'
high=$(LC_ALL=C tr -d '\000-\177' <"$japanese" | wc -c)
say "japanese.c: $((100 * high / $(stat -c %s "$japanese")))% of its bytes non-ASCII"
declare -A syntax_inputs=()
for syntax in "${!syntax_files[@]}"; do
  # A syntax whose real code this machine lacks is left out, and says so.
  fill "$work/code.$syntax" /usr/share /usr/lib -name "${syntax_files[$syntax]}" &&
    syntax_inputs[$syntax]=$work/code.$syntax || echo "left out: --syntax $syntax" >&2
done

# One set of pairs: cat, then each mode of kezurin-cli given (and of the baseline).
pairs() {
  local input=$1
  shift
  local commands=("cat $input")
  local mode
  for mode in "$@"; do
    commands+=("$cli $mode $input")
    [ -n "$baseline" ] && commands+=("$baseline $mode $input")
  done
  "$runner" "$rounds" "$work/output" "${commands[@]}"
}

say "timing, $rounds rounds each (median ms, median of the ratios to cat in the same round)"
echo "== real headers"
pairs "$headers" "--encoding cp932" "" "--syntax c"
echo "== UTF-8 C with Japanese comments and strings"
pairs "$japanese" "" "--syntax c"
for syntax in $(printf '%s\n' "${!syntax_inputs[@]}" | sort); do
  echo "== $syntax"
  pairs "${syntax_inputs[$syntax]}" "--syntax $syntax"
done

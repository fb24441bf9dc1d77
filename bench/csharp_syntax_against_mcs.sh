#!/usr/bin/env bash
# Checks kezurin-cli --syntax csharp against Mono's C# compiler on real code:
# the C# files that Debian's swig4.0-examples ships (its examples and test
# suite). Each file that mcs parses (mcs --parse; the files need assemblies
# that are not there, so nothing is compiled) must still parse after the
# removal, and its line count must stay. A file that mcs cannot parse is left
# out and listed. Usage: bench/csharp_syntax_against_mcs.sh [FILE...]
set -euo pipefail
source "$(dirname "$0")/../tools/lib/common.sh"

ensure_native_toolchain
ensure_packages mono-mcs
[ $# -eq 0 ] && ensure_packages swig4.0-examples
say "building kezurin-cli"
cmake_build peers
cli=$KEZURIN_BUILD/peers/cli/kezurin-cli
work=$KEZURIN_BUILD/peers/csharp_compared
rm -rf "$work" && mkdir -p "$work/in" "$work/out"

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  # Debian compresses the larger ones.
  while IFS= read -r -d '' file; do
    name=$work/in/$(basename "$(dirname "$file")")_$(basename "$file" .gz)
    gzip -dcf "$file" >"$name"
    files+=("$name")
  done < <(find /usr/share/doc/swig4.0-examples -type f \( -name '*.cs' -o -name '*.cs.gz' \) -print0 | sort -z)
fi

same=0 different=0 left_out=0
for i in "${!files[@]}"; do
  file=${files[$i]}
  output=$work/out/$i.cs
  if ! mcs --parse "$file" >/dev/null 2>&1; then
    echo "left out (mcs does not parse it): $file"
    left_out=$((left_out + 1))
    continue
  fi
  "$cli" --syntax csharp "$file" >"$output" 2>/dev/null
  if [ "$(wc -l <"$file")" != "$(wc -l <"$output")" ]; then
    echo "line count changed: $file"
    different=$((different + 1))
  elif ! mcs --parse "$output" >/dev/null 2>&1; then
    echo "the output does not parse: $file"
    different=$((different + 1))
  else
    same=$((same + 1))
  fi
done
echo "compared $((same + different)) of ${#files[@]} files: $same parse with their line count kept," \
  "$different different; $left_out left out (mcs does not parse them)"
[ "$different" -eq 0 ]

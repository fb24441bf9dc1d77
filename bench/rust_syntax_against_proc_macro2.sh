#!/usr/bin/env bash
# Checks kezurin-cli --syntax rust against rustc's lexical rules on real code:
# for every .rs file of the crates Debian ships under /usr/share/cargo/registry
# (the librust-*-dev packages below bring some 170 crates), proc-macro2's own
# lexer, built offline against that registry with Debian's cargo, must give
# the same tokens for the original and for kezurin-cli's output (the
# attributes that doc comments become left out), find no comment left in the
# output (no doc-comment attribute, no character outside a token), and the
# line count must stay. Files that proc-macro2 cannot tokenize are left out
# and listed. Usage: bench/rust_syntax_against_proc_macro2.sh [FILE...]
set -euo pipefail
source "$(dirname "$0")/../tools/lib/common.sh"

ensure_native_toolchain
ensure_packages cargo rustc librust-proc-macro2-dev librust-syn-dev librust-tokio-dev librust-serde-dev \
  librust-regex-dev librust-clap-dev librust-rand-dev librust-nix-dev librust-futures-dev librust-hyper-dev \
  librust-chrono-dev
say "building kezurin-cli"
cmake_build peers
cli=$KEZURIN_BUILD/peers/cli/kezurin-cli
work=$KEZURIN_BUILD/peers/rust_compared
mkdir -p "$work/cargo" "$work/out"

say "building the tokenizer (proc-macro2, offline)"
cat >"$work/cargo/config.toml" <<'TOML'
[source.crates-io]
replace-with = "debian"
[source.debian]
directory = "/usr/share/cargo/registry"
[net]
offline = true
TOML
# Built from a copy, so that its Cargo.lock stays in the build folder.
rm -rf "$work/rust_tokens" && cp -r "$KEZURIN_ROOT/bench/rust_tokens" "$work/rust_tokens"
CARGO_HOME=$work/cargo /usr/bin/cargo build --quiet --offline --release \
  --manifest-path "$work/rust_tokens/Cargo.toml" --target-dir "$work/target"
tokens=$work/target/release/rust_tokens

files=("$@")
[ ${#files[@]} -eq 0 ] && mapfile -t files < <(find -L /usr/share/cargo/registry -name '*.rs' -type f | sort)

pairs=$work/pairs
: >"$pairs"
lines_changed=0
for i in "${!files[@]}"; do
  file=${files[$i]}
  output=$work/out/$i.rs
  "$cli" --syntax rust "$file" >"$output" 2>/dev/null
  if [ "$(wc -l <"$file")" != "$(wc -l <"$output")" ]; then
    echo "line count changed: $file"
    lines_changed=$((lines_changed + 1))
  fi
  printf '%s\0%s\0' "$file" "$output" >>"$pairs"
done

results=$work/results
xargs -0 -n 200 "$tokens" <"$pairs" >"$results"
grep -v '^same' "$results" || true
same=$(grep -c '^same' "$results" || true)
left_out=$(grep -c '^left out' "$results" || true)
different=$(grep -vc -e '^same' -e '^left out' "$results" || true)
echo "compared $((same + different)) of ${#files[@]} files: $same the same, $different different," \
  "$lines_changed with a changed line count; $left_out left out (proc-macro2 cannot tokenize them)"
[ "$different" -eq 0 ] && [ "$lines_changed" -eq 0 ]

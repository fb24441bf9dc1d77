#!/usr/bin/env bash
# Checks kezurin-cli --syntax go, java and kotlin against the languages' own
# lexers on real code from Debian: Go's go/scanner (golang-go) on every Go
# source of golang-1.19-src; javac's own scanner (the jdk.compiler module of
# default-jdk-headless) on every file of openjdk-17-source's src.zip; the
# Kotlin compiler's lexer (the kotlin package's compiler jar) on every Kotlin
# file of Debian's kotlin source package (fetched into the build folder). For each file: the tokens of the
# original and of the output, comments left out, must be the same, kind,
# text or value, and line; the output must hold no comment; its line count
# must stay. A file whose original the lexer itself reports faults in is left
# out, with the fault.
# Usage: bench/jvm_go_syntax_against_compilers.sh [go|java|kotlin]...
set -euo pipefail
source "$(dirname "$0")/../tools/lib/common.sh"

languages=("$@")
[ ${#languages[@]} -eq 0 ] && languages=(go java kotlin)
ensure_native_toolchain
ensure_packages cpio
say "building kezurin-cli"
cmake_build peers
work=$KEZURIN_BUILD/peers/jvm_go
cli=$KEZURIN_BUILD/peers/cli/kezurin-cli
programs=$(cd "$(dirname "$0")" && pwd)/compare
mkdir -p "$work"

# Copies the language's regular files below $2 into $work/<language>/original,
# removes the comments of a second copy in place, and lists the pairs:
# original TAB output.
prepare() {
  local language=$1 from=$2
  shift 2
  local originals=$work/$language/original outputs=$work/$language/output
  rm -rf "$work/$language" && mkdir -p "$originals"
  (cd "$from" && find . -type f \( "$@" \) -print0 | sort -z | cpio --null -pdm --quiet "$originals")
  cp -r "$originals" "$outputs"
  "$cli" --syntax "$language" -r -i "$outputs" 2>"$work/$language/warnings.txt" || true
  (cd "$originals" && find . -type f | sort) |
    while IFS= read -r file; do printf '%s\t%s\n' "$originals/${file#./}" "$outputs/${file#./}"; done >"$work/$language/pairs.tsv"
  say "$language: $(wc -l <"$work/$language/pairs.tsv") files, $(wc -l <"$work/$language/warnings.txt") warnings"
}

compare_go() {
  ensure_packages golang-go golang-1.19-src
  prepare go /usr/share/go-1.19 -name "*.go"
  GOCACHE=$work/go-cache GOPATH=$work/go-path GO111MODULE=off go run "$programs/go_tokens.go" <"$work/go/pairs.tsv"
}

# bench/compare/JvmTokens.java, compiled on the fly against javac's scanner and
# the Kotlin compiler's lexer: jvm_tokens java|kotlin <pairs
jvm_tokens() {
  ensure_packages default-jdk-headless kotlin
  local exports=() package
  for package in parser util file; do exports+=(--add-exports "jdk.compiler/com.sun.tools.javac.$package=ALL-UNNAMED"); done
  "$(dirname "$(readlink -f "$(command -v javac)")")/java" "${exports[@]}" \
    -cp "$(ls /usr/share/java/kotlin-compiler-1*.jar | head -n 1)" "$programs/JvmTokens.java" "$1"
}

compare_java() {
  ensure_packages openjdk-17-source unzip
  local sources=$work/java-sources
  rm -rf "$sources" && mkdir -p "$sources"
  unzip -q "$(ls /usr/lib/jvm/openjdk-17/lib/src.zip /usr/lib/jvm/java-17-openjdk-*/lib/src.zip 2>/dev/null | head -n 1)" -d "$sources"
  prepare java "$sources" -name "*.java"
  jvm_tokens java <"$work/java/pairs.tsv"
}

compare_kotlin() {
  ensure_packages xz-utils
  # Debian ships no Kotlin sources in a binary package: the kotlin source
  # package holds thousands. apt-get fetches it with a source list of its own
  # in the build folder.
  local apt=$work/apt
  if [ ! -d "$apt/kotlin" ]; then
    mkdir -p "$apt/lists/partial" "$apt/download"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
      >"$apt/sources.list"
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
                   -o "Dir::State::Lists=$apt/lists" -o Debug::NoLocking=1)
    apt-get "${options[@]}" update -qq
    (cd "$apt/download" && apt-get "${options[@]}" --download-only source kotlin >/dev/null 2>&1)
    mkdir -p "$apt/kotlin"
    tar -xJf "$apt"/download/kotlin_*.orig.tar.xz -C "$apt/kotlin" --wildcards '*.kt' '*.kts'
  fi
  prepare kotlin "$apt/kotlin" -name "*.kt" -o -name "*.kts"
  jvm_tokens kotlin <"$work/kotlin/pairs.tsv"
}

status=0
for language in "${languages[@]}"; do
  case "$language" in
  go | java | kotlin) "compare_$language" || status=1 ;;
  *) echo "usage: bench/jvm_go_syntax_against_compilers.sh [go|java|kotlin]..." >&2; exit 2 ;;
  esac
done
exit "$status"

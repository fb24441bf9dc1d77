#!/usr/bin/env bash
# Checks kezurin-cli --syntax javascript, typescript and tsx against the
# languages' own parsers on real files from Debian packages. For each file the
# line count must stay, and the tokens of the original and of the output must
# be the same, kind and text, comments left out and JSX text's whitespace runs
# taken as one space: the TypeScript compiler's (its parser's tree, every leaf
# a token: regular expressions, templates and JSX as the parser decided them),
# and for JavaScript also acorn's with acorn-jsx. Neither parser may find a
# comment in the output. The parsers come from npm into the build folder.
# Usage: bench/ecma_syntax_against_parsers.sh [FILE...]
set -euo pipefail
source "$(dirname "$0")/../tools/lib/common.sh"

ensure_native_toolchain
ensure_packages nodejs
command -v npm >/dev/null || ensure_packages npm
if [ $# -eq 0 ]; then
  # Debian packages that ship JavaScript and TypeScript: sources, built
  # bundles, minified files, TypeScript's own compiler and lib/*.d.ts.
  ensure_packages node-typescript node-eslint node-acorn node-core-js node-babel7 node-moment node-sinon node-vue \
    node-highlight.js node-axios node-undici node-react node-d3 node-immutable node-terser node-uglify-js node-jquery
fi
say "building kezurin-cli"
cmake_build peers -DCMAKE_BUILD_TYPE=Release -DKEZURIN_BUILD_TESTS=OFF -DKEZURIN_BUILD_BENCHMARKS=OFF
work=$KEZURIN_BUILD/peers
cli=$work/cli/kezurin-cli
parsers=$work/ecma_parsers
if [ ! -f "$parsers/node_modules/typescript/lib/typescript.js" ] || [ ! -d "$parsers/node_modules/acorn-jsx" ]; then
  # TypeScript 5: from 7 on the compiler is a native program without the JavaScript API.
  say "installing typescript, acorn and acorn-jsx from the npm registry"
  mkdir -p "$parsers"
  npm install --prefix "$parsers" --no-audit --no-fund --silent typescript@5 acorn acorn-jsx >&2
fi

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  mapfile -t files < <(find /usr/share/nodejs /usr/lib/nodejs /usr/share/javascript -type f \( -name '*.js' \
    -o -name '*.mjs' -o -name '*.cjs' -o -name '*.jsx' -o -name '*.ts' -o -name '*.mts' -o -name '*.cts' \
    -o -name '*.tsx' \) 2>/dev/null | sort -u)
fi

outputs=$work/ecma_outputs
rm -rf "$outputs" && mkdir -p "$outputs"
list=$outputs/list.tsv
: >"$list"
number=0
for file in "${files[@]}"; do
  [ -f "$file" ] || continue
  number=$((number + 1))
  output=$outputs/$number.${file##*.}
  # The warning of what a file leaves open goes with the file's line in the list.
  warning=$("$cli" --syntax auto "$file" 2>&1 >"$output" | tr '\t\n' '  ' || true)
  printf '%s\t%s\t%s\n' "$file" "$output" "$warning" >>"$list"
done

cat >"$outputs/compare.js" <<'SCRIPT'
const fs = require("fs");
const path = require("path");
const need = (name) => require(path.join(process.argv[2], "node_modules", name));
const ts = need("typescript");
const acorn = need("acorn");
const jsx = need("acorn-jsx");
const JsxParser = acorn.Parser.extend(jsx());

const lines = (text) => text.split("\n").length;
const kinds = { ".tsx": ts.ScriptKind.TSX, ".jsx": ts.ScriptKind.JSX, ".ts": ts.ScriptKind.TS, ".mts": ts.ScriptKind.TS,
  ".cts": ts.ScriptKind.TS };
const isJsDoc = (node) => node.kind >= ts.SyntaxKind.FirstJSDocNode && node.kind <= ts.SyntaxKind.LastJSDocNode;
const spaced = (text) => text.replace(/\s+/g, " ");

// The leaves of the parser's tree, and how many comments stand in the trivia before them.
function typescriptTokens(text, file) {
  const kind = kinds[path.extname(file).toLowerCase()] || ts.ScriptKind.JS;
  const source = ts.createSourceFile(file, text, ts.ScriptTarget.Latest, true, kind);
  const tokens = [];
  let comments = 0;
  const walk = (node) => {
    if (isJsDoc(node)) return;
    const children = node.getChildren(source);
    if (children.length > 0 && node.kind !== ts.SyntaxKind.JsxText) return children.forEach(walk);
    if (node.kind !== ts.SyntaxKind.JsxText) comments += (ts.getLeadingCommentRanges(text, node.pos) || []).length;
    if (node.kind === ts.SyntaxKind.EndOfFileToken) return;
    const token = node.getText(source);
    tokens.push(node.kind + ":" + (node.kind === ts.SyntaxKind.JsxText ? spaced(token) : token));
  };
  walk(source);
  return { tokens, comments, errors: source.parseDiagnostics.length, first: source.parseDiagnostics[0] };
}

function acornTokens(text) {
  let lastError;
  for (const sourceType of ["module", "script"]) {
    const tokens = [];
    let comments = 0;
    try {
      JsxParser.parse(text, { ecmaVersion: "latest", sourceType, allowHashBang: true, allowReturnOutsideFunction: true,
        allowImportExportEverywhere: true, allowAwaitOutsideFunction: true,
        // acorn reports a #! first line as a comment; it is none and stays.
        onComment: (block, body, start) => text.startsWith("#!", start) || comments++,
        onToken: (t) => {
          const raw = text.slice(t.start, t.end);
          tokens.push(t.type.label + ":" + (t.type.label === "jsxText" ? spaced(raw) : raw));
        } });
      return { tokens, comments };
    } catch (error) {
      lastError = error;
    }
  }
  return { refused: lastError.message };
}

function firstDifference(a, b) {
  const at = a.findIndex((token, i) => token !== b[i]);
  const index = at < 0 ? a.length : at;
  return "token " + index + ": " + JSON.stringify(a[index]) + " / " + JSON.stringify(b[index]);
}

function compare(input, output, file) {
  if (lines(input) !== lines(output)) return [{ parser: "both", fault: "the line count changed" }];
  const results = [];
  const before = typescriptTokens(input, file);
  if (before.errors > 0) {
    const where = before.first ? ts.getLineAndCharacterOfPosition(before.first.file, before.first.start).line + 1 : "?";
    results.push({ parser: "typescript", leftOut: "TypeScript reports syntax errors in the original (" + before.errors +
      ", the first on line " + where + ": " + ts.flattenDiagnosticMessageText(before.first.messageText, " ") + ")" });
  } else {
    const after = typescriptTokens(output, file);
    if (after.comments > 0) results.push({ parser: "typescript", fault: after.comments + " comments left" });
    else if (after.errors > 0) results.push({ parser: "typescript", fault: "the output has syntax errors" });
    else if (before.tokens.join("\u0000") !== after.tokens.join("\u0000"))
      results.push({ parser: "typescript", fault: "tokens differ at " + firstDifference(before.tokens, after.tokens) });
    else results.push({ parser: "typescript", same: true });
  }
  if (/\.(m|c)?jsx?$/i.test(file)) {
    const a = acornTokens(input);
    if (a.refused) {
      results.push({ parser: "acorn", leftOut: "acorn refuses the original (" + a.refused + ")" });
    } else {
      const b = acornTokens(output);
      if (b.refused) results.push({ parser: "acorn", fault: "acorn refuses the output (" + b.refused + ")" });
      else if (b.comments > 0) results.push({ parser: "acorn", fault: b.comments + " comments left" });
      else if (a.tokens.join("\u0000") !== b.tokens.join("\u0000"))
        results.push({ parser: "acorn", fault: "tokens differ at " + firstDifference(a.tokens, b.tokens) });
      else results.push({ parser: "acorn", same: true });
    }
  }
  return results;
}

const counts = {};
const count = (key) => (counts[key] = (counts[key] || 0) + 1);
let faults = 0;
for (const row of fs.readFileSync(process.argv[3], "utf8").split("\n").filter(Boolean)) {
  const [file, outputFile, warning] = row.split("\t");
  const language = { ".ts": "typescript", ".mts": "typescript", ".cts": "typescript", ".tsx": "tsx" }[
    path.extname(file).toLowerCase()] || "javascript";
  const input = fs.readFileSync(file, "utf8"), output = fs.readFileSync(outputFile, "utf8");
  const note = warning ? " (" + warning.trim() + ")" : "";
  count(language + " files");
  for (const result of compare(input, output, file)) {
    const key = language + ", " + result.parser + ": ";
    if (result.leftOut) {
      count(key + "left out");
      console.log("left out (" + result.parser + "): " + file + ": " + result.leftOut + note);
    } else if (result.fault) {
      faults++;
      count(key + "different");
      console.log("DIFFERENT (" + result.parser + "): " + file + ": " + result.fault + note);
    } else {
      count(key + "the same");
      if (warning) console.log("the same, with a warning: " + file + note);
    }
  }
}
for (const key of Object.keys(counts).sort()) console.log(counts[key] + "\t" + key);
process.exit(faults === 0 ? 0 : 1);
SCRIPT
node "$outputs/compare.js" "$parsers" "$list"

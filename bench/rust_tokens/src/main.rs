// Compares Rust files with kezurin-cli's output of them: rust_tokens ORIGINAL OUTPUT...
// (pairs). For each pair it prints one line: "same", "tokens differ",
// "comment left" or "left out: <why>" (the original does not tokenize), then
// the file's name. The token sequence leaves out the attributes that doc
// comments become (a '#' whose span is wider than one character); in the
// output, any such attribute and any non-blank character that no token
// covers is a comment left.
use proc_macro2::{Delimiter, TokenStream, TokenTree};
use std::str::FromStr;

struct Reading {
    tokens: Vec<String>,
    doc_comments: usize,
    covered: Vec<Vec<bool>>, // per line, per character
}

fn mark(covered: &mut [Vec<bool>], span: proc_macro2::Span) {
    let (start, end) = (span.start(), span.end());
    for line in start.line..=end.line {
        let row = &mut covered[line - 1];
        let from = if line == start.line { start.column } else { 0 };
        let to = if line == end.line { end.column } else { row.len() };
        for c in from..to.min(row.len()) {
            row[c] = true;
        }
    }
}

fn walk(stream: TokenStream, reading: &mut Reading) {
    let mut skip_doc = false;
    for tree in stream {
        let span = tree.span();
        let wide = span.start().line != span.end().line || span.end().column - span.start().column > 1;
        match &tree {
            TokenTree::Punct(p) if p.as_char() == '#' && wide => {
                reading.doc_comments += 1;
                skip_doc = true;
                continue;
            }
            TokenTree::Punct(p) if p.as_char() == '!' && skip_doc && wide => continue,
            TokenTree::Group(g) if skip_doc && g.delimiter() == Delimiter::Bracket => {
                skip_doc = false;
                continue;
            }
            _ => skip_doc = false,
        }
        match tree {
            TokenTree::Group(g) => {
                let (open, close) = match g.delimiter() {
                    Delimiter::Parenthesis => ("(", ")"),
                    Delimiter::Brace => ("{", "}"),
                    Delimiter::Bracket => ("[", "]"),
                    Delimiter::None => ("", ""),
                };
                mark(&mut reading.covered, g.span_open());
                mark(&mut reading.covered, g.span_close());
                reading.tokens.push(open.to_string());
                walk(g.stream(), reading);
                reading.tokens.push(close.to_string());
            }
            // Without its spacing: a comment between two marks keeps them apart
            // in the original too, where proc-macro2 spells them joint.
            TokenTree::Punct(p) => {
                mark(&mut reading.covered, p.span());
                reading.tokens.push(p.as_char().to_string());
            }
            other => {
                mark(&mut reading.covered, other.span());
                reading.tokens.push(other.to_string());
            }
        }
    }
}

fn read(text: &str) -> Result<Reading, String> {
    let stream = TokenStream::from_str(text).map_err(|e| format!("{:?}", e))?;
    let covered = text.split('\n').map(|line| vec![false; line.chars().count()]).collect();
    let mut reading = Reading { tokens: Vec::new(), doc_comments: 0, covered };
    walk(stream, &mut reading);
    Ok(reading)
}

fn comment_left(text: &str, reading: &Reading) -> bool {
    reading.doc_comments > 0
        || text.split('\n').zip(&reading.covered).any(|(line, covered)| {
            line.chars().zip(covered).any(|(c, &token)| !token && !c.is_whitespace())
        })
}

fn without_bom(text: String) -> String {
    text.strip_prefix('\u{feff}').map(str::to_string).unwrap_or(text)
}

fn main() {
    let args: Vec<String> = std::env::args().skip(1).collect();
    for pair in args.chunks(2) {
        let (original, output) = (&pair[0], &pair[1]);
        let (a, b) = match (std::fs::read_to_string(original), std::fs::read_to_string(output)) {
            // rustc skips a byte-order mark at the start; it is no comment left.
            (Ok(a), Ok(b)) => (without_bom(a), without_bom(b)),
            _ => {
                println!("left out: not UTF-8\t{}", original);
                continue;
            }
        };
        let verdict = match (read(&a), read(&b)) {
            (Err(e), _) => format!("left out: does not tokenize ({})", e.lines().next().unwrap_or("")),
            (Ok(_), Err(e)) => format!("tokens differ: the output does not tokenize ({})", e),
            (Ok(x), Ok(y)) if x.tokens != y.tokens => "tokens differ".to_string(),
            (Ok(_), Ok(y)) if comment_left(&b, &y) => "comment left".to_string(),
            _ => "same".to_string(),
        };
        println!("{}\t{}", verdict, original);
    }
}


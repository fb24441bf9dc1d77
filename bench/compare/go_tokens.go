// Reads pairs of files, original TAB kezurin-cli's output, one a line, and
// compares them with go/scanner: the same tokens (kind, text, line) with
// comments left out, no comment in the output, the same line count. A file
// whose original the scanner reports faults in is left out. Prints each
// difference and file left out, then the counts; exits 1 on a difference.
package main

import (
	"bufio"
	"bytes"
	"fmt"
	"go/scanner"
	"go/token"
	"os"
	"strings"
)

type tok struct {
	line int
	kind token.Token
	text string
}

func scan(src []byte, mode scanner.Mode) (toks []tok, comments int, fault string) {
	fset := token.NewFileSet()
	file := fset.AddFile("", fset.Base(), len(src))
	var s scanner.Scanner
	s.Init(file, src, func(pos token.Position, msg string) {
		if fault == "" {
			fault = fmt.Sprintf("line %d: %s", pos.Line, msg)
		}
	}, mode)
	for {
		pos, kind, text := s.Scan()
		if kind == token.EOF {
			return
		}
		if kind == token.COMMENT {
			comments++
			continue
		}
		toks = append(toks, tok{fset.PositionFor(pos, false).Line, kind, text}) // lines as written, not as //line says
	}
}

func compare(original, output []byte) (difference, leftOut string) {
	before, _, fault := scan(original, 0)
	if fault != "" {
		return "", "go/scanner reports " + fault
	}
	if bytes.Count(original, []byte("\n")) != bytes.Count(output, []byte("\n")) {
		return "the line count changed", ""
	}
	after, _, fault := scan(output, 0)
	if fault != "" {
		return "go/scanner reports in the output " + fault, ""
	}
	if _, comments, _ := scan(output, scanner.ScanComments); comments > 0 {
		return fmt.Sprintf("%d comments left", comments), ""
	}
	for i := range before {
		if i >= len(after) || before[i] != after[i] {
			return fmt.Sprintf("tokens differ at token %d (line %d)", i, before[i].line), ""
		}
	}
	if len(after) != len(before) {
		return "more tokens", ""
	}
	return "", ""
}

func main() {
	same, different, leftOut := 0, 0, 0
	lines := bufio.NewScanner(os.Stdin)
	for lines.Scan() {
		names := strings.SplitN(lines.Text(), "\t", 2)
		original, err1 := os.ReadFile(names[0])
		output, err2 := os.ReadFile(names[1])
		if err1 != nil || err2 != nil {
			fmt.Println("DIFFERENT:", names[0], "cannot be read")
			different++
			continue
		}
		difference, reason := compare(original, output)
		switch {
		case reason != "":
			fmt.Printf("left out: %s: %s\n", names[0], reason)
			leftOut++
		case difference != "":
			fmt.Printf("DIFFERENT: %s: %s\n", names[0], difference)
			different++
		default:
			same++
		}
	}
	fmt.Printf("go: compared %d files: %d the same, %d different; %d left out\n", same+different, same, different, leftOut)
	if different > 0 {
		os.Exit(1)
	}
}

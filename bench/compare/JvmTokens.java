// Reads pairs of files, original TAB kezurin-cli's output, one a line, and
// compares them with a language's own lexer: javac's scanner
// (com.sun.tools.javac.parser) for "java", the Kotlin compiler's KotlinLexer
// for "kotlin". The tokens (kind, name, text or value, line) with comments
// and whitespace left out must be the same, the output must hold no comment
// and its line count must stay. A file whose original the lexer reports
// faults in is left out. Prints each difference and file left out, then the
// counts; exits 1 on a difference.
// Usage: java [javac's exports] -cp KOTLIN_COMPILER_JAR JvmTokens.java java|kotlin <pairs
import com.intellij.psi.TokenType;
import com.intellij.psi.tree.IElementType;
import com.sun.tools.javac.file.JavacFileManager;
import com.sun.tools.javac.parser.Scanner;
import com.sun.tools.javac.parser.ScannerFactory;
import com.sun.tools.javac.parser.Tokens.Token;
import com.sun.tools.javac.parser.Tokens.TokenKind;
import com.sun.tools.javac.util.Context;
import com.sun.tools.javac.util.Log;
import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.io.PrintWriter;
import java.io.StringWriter;
import java.net.URI;
import java.nio.ByteBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.function.Function;
import java.util.stream.IntStream;
import javax.tools.JavaFileObject;
import javax.tools.SimpleJavaFileObject;
import org.jetbrains.kotlin.lexer.KotlinLexer;
import org.jetbrains.kotlin.lexer.KtTokens;

public class JvmTokens {
    record Tok(int line, Object kind, String value) {}

    static final class Scanned {
        final List<Tok> tokens = new ArrayList<>();
        int comments;
        String fault;
    }

    static Scanned javac(String text) {
        Context context = new Context();
        StringWriter faults = new StringWriter();
        context.put(Log.errKey, new PrintWriter(faults));
        JavacFileManager.preRegister(context);
        Log log = Log.instance(context);
        JavaFileObject source = new SimpleJavaFileObject(URI.create("string:///A.java"), JavaFileObject.Kind.SOURCE) {
            @Override
            public CharSequence getCharContent(boolean ignoreEncodingErrors) { return text; }
        };
        log.useSource(source);
        int[] breaks = IntStream.range(0, text.length()).filter(i -> text.charAt(i) == '\n').toArray();
        Scanner scanner = ScannerFactory.instance(context).newScanner(text, true);
        Scanned scanned = new Scanned();
        for (scanner.nextToken(); scanner.token().kind != TokenKind.EOF; scanner.nextToken()) {
            Token token = scanner.token();
            if (token.comments != null) scanned.comments += token.comments.size();
            scanned.tokens.add(new Tok(LineOf(breaks, token.pos), token.kind, ValueOf(token)));
        }
        if (scanner.token().comments != null) scanned.comments += scanner.token().comments.size();
        if (log.nerrors > 0) scanned.fault = faults.toString().lines().findFirst().orElse("an error");
        return scanned;
    }

    static int LineOf(int[] breaks, int pos) {
        int at = Arrays.binarySearch(breaks, pos);
        return (at >= 0 ? at : -at - 1) + 1;
    }

    static String ValueOf(Token token) {
        return switch (token.kind) {
            case IDENTIFIER -> token.name().toString();
            case STRINGLITERAL, CHARLITERAL -> token.stringVal();
            case INTLITERAL, LONGLITERAL, FLOATLITERAL, DOUBLELITERAL -> token.radix() + ":" + token.stringVal();
            default -> "";
        };
    }

    static Scanned kotlinc(String text) {
        Scanned scanned = new Scanned();
        KotlinLexer lexer = new KotlinLexer();
        lexer.start(text);
        int line = 1;
        for (IElementType type; (type = lexer.getTokenType()) != null; lexer.advance()) {
            String token = lexer.getTokenText();
            if (KtTokens.COMMENTS.contains(type) && type != KtTokens.SHEBANG_COMMENT) {
                ++scanned.comments;
            } else if (type == TokenType.BAD_CHARACTER) {
                if (scanned.fault == null) scanned.fault = "a bad character at line " + line + ": " + token;
            } else if (type != KtTokens.WHITE_SPACE) {
                scanned.tokens.add(new Tok(line, type.toString(), token));
            }
            line += token.chars().filter(c -> c == '\n').count();
        }
        return scanned;
    }

    public static void main(String[] args) throws Exception {
        final String language = args[0];
        final Function<String, Scanned> scan = language.equals("java") ? JvmTokens::javac : JvmTokens::kotlinc;
        int same = 0, different = 0, leftOut = 0;
        BufferedReader pairs = new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8));
        for (String pair; (pair = pairs.readLine()) != null;) {
            String[] names = pair.split("\t", 2);
            String original = Read(names[0]), output = Read(names[1]);
            Scanned before = scan.apply(original);
            if (before.fault != null) {
                System.out.println("left out: " + names[0] + ": the lexer reports " + before.fault);
                ++leftOut;
                continue;
            }
            Scanned after = scan.apply(output);
            String difference = null;
            if (original.chars().filter(c -> c == '\n').count() != output.chars().filter(c -> c == '\n').count()) {
                difference = "the line count changed";
            } else if (after.fault != null) {
                difference = "the lexer reports in the output " + after.fault;
            } else if (after.comments > 0) {
                difference = after.comments + " comments left";
            } else if (!before.tokens.equals(after.tokens)) {
                int at = 0;
                while (at < before.tokens.size() && at < after.tokens.size() && before.tokens.get(at).equals(after.tokens.get(at))) ++at;
                difference = "tokens differ at token " + at + ": " + (at < before.tokens.size() ? before.tokens.get(at) : "end")
                        + " / " + (at < after.tokens.size() ? after.tokens.get(at) : "end");
            }
            if (difference != null) {
                System.out.println("DIFFERENT: " + names[0] + ": " + difference);
                ++different;
            } else {
                ++same;
            }
        }
        System.out.printf("%s: compared %d files: %d the same, %d different; %d left out%n", language, same + different, same,
                          different, leftOut);
        System.exit(different > 0 ? 1 : 0);
    }

    // UTF-8, and what is not UTF-8 as ISO 8859-1; CR LF as LF, as the Kotlin compiler reads it.
    static String Read(String name) throws Exception {
        byte[] bytes = Files.readAllBytes(Path.of(name));
        String text;
        try {
            text = StandardCharsets.UTF_8.newDecoder().decode(ByteBuffer.wrap(bytes)).toString();
        } catch (CharacterCodingException e) {
            text = new String(bytes, StandardCharsets.ISO_8859_1);
        }
        return text.replace("\r\n", "\n");
    }
}

// Colours every file given with the extension's grammar through VS Code's
// own TextMate engine and holds each character's colour against the window's
// colouring of the same text (pennant-grammar --colours), which also gives
// the text as the editor decodes it.
//   node colouring.mjs PENNANT_GRAMMAR GRAMMAR_FILE FILE...
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import textmate from 'vscode-textmate';
import oniguruma from 'vscode-oniguruma';

const [tool, grammarFile, ...files] = process.argv.slice(2);

// The window's categories by the scopes the README gives them; the
// innermost scope that names one decides.
const categoryOfScope = [
    ['comment.line.double-slash.', 'comment'],
    ['comment.block.', 'comment'],
    ['entity.name.section.', 'header'],
    ['punctuation.section.block.', 'brace'],
    ['keyword.other.', 'keyword'],
    ['entity.name.function.', 'function'],
    ['string.unquoted.', 'value'],
    ['constant.language.', 'verdict'],
    ['keyword.control.', 'extra-action'],
    ['variable.parameter.', 'parameter'],
];

function categoryOf(scopes) {
    for (let i = scopes.length - 1; i >= 0; --i) {
        const found = categoryOfScope.find(([prefix]) => scopes[i].startsWith(prefix));
        if (found)
            return found[1];
    }
    return 'plain';
}

async function loadGrammar() {
    const require = createRequire(import.meta.url);
    const wasm = readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm'));
    await oniguruma.loadWASM(wasm.buffer);
    const registry = new textmate.Registry({
        onigLib: Promise.resolve({
            createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
            createOnigString: (text) => new oniguruma.OnigString(text),
        }),
        loadGrammar: async () => textmate.parseRawGrammar(readFileSync(grammarFile, 'utf8'), grammarFile),
    });
    return registry.loadGrammar('source.tessel-rules');
}

function windowColours(line) {
    const colours = new Array(line.text.length).fill('plain');
    for (const [column, length, category] of line.spans)
        colours.fill(category, column, column + length);
    return colours;
}

function grammarColours(tokens, length) {
    const colours = new Array(length).fill('plain');
    for (const token of tokens)
        colours.fill(categoryOf(token.scopes), token.startIndex, Math.min(token.endIndex, length));
    return colours;
}

// The first character whose colours differ, said with its line.
function firstDifference(file, number, text, expected, got) {
    const column = expected.findIndex((colour, i) => colour !== got[i]);
    if (column < 0)
        return null;
    return `${file}:${number + 1}:${column + 1}: the window colours "${text.slice(column)}" as ${expected[column]}, ` +
        `the grammar as ${got[column]}\n  line: ${text}`;
}

function compareFile(grammar, file) {
    const colouring = JSON.parse(execFileSync(tool, ['--colours', file], { maxBuffer: 1 << 28 }).toString('utf8'));
    const differences = [];
    let state = textmate.INITIAL;
    colouring.lines.forEach((line, number) => {
        const result = grammar.tokenizeLine(line.text, state);
        state = result.ruleStack;
        const difference = firstDifference(file, number, line.text, windowColours(line),
                                           grammarColours(result.tokens, line.text.length));
        if (difference)
            differences.push(difference);
    });
    return { differences, characters: colouring.lines.reduce((sum, line) => sum + line.text.length, 0) };
}

const grammar = await loadGrammar();
let failed = 0;
for (const file of files) {
    const { differences, characters } = compareFile(grammar, file);
    for (const difference of differences)
        console.log(difference);
    console.log(`${differences.length ? 'FAIL' : 'ok'}: ${file} (${characters} characters)`);
    failed += differences.length ? 1 : 0;
}
console.log(`${files.length - failed} file(s) coloured as the window colours them, ${failed} not`);
process.exit(failed ? 1 : 0);

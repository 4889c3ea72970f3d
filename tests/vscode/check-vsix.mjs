// Checks a .vsix as VS Code would take it: its manifest (the language, its
// files, the encoding and line-end defaults, the grammar, the setting, the
// platform), the files it carries (the server executable, the grammar, the
// client's packages), the client's choice of server, and the packed server
// itself through a protocol round trip with Microsoft's package.
//   node check-vsix.mjs VSIX TARGET VERSION UNPACK_FOLDER
import { spawn } from 'node:child_process';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { inflateRawSync } from 'node:zlib';
import { isDeepStrictEqual } from 'node:util';
import { StreamMessageReader, StreamMessageWriter, createMessageConnection } from 'vscode-jsonrpc/node.js';

const [vsixFile, target, version, unpackFolder] = process.argv.slice(2);
const failures = [];

function check(condition, what) {
    console.log(`${condition ? 'ok' : 'FAIL'}: ${what}`);
    if (!condition)
        failures.push(what);
}

// The zip's entries by name, each with its Unix mode and its bytes, read
// through the central directory as unzip reads it.
function readZip(bytes) {
    const end = bytes.lastIndexOf(Buffer.from([0x50, 0x4b, 0x05, 0x06]));
    const count = bytes.readUInt16LE(end + 10);
    const entries = new Map();
    for (let at = bytes.readUInt32LE(end + 16), i = 0; i < count; ++i) {
        const method = bytes.readUInt16LE(at + 10);
        const size = bytes.readUInt32LE(at + 20);
        const nameLength = bytes.readUInt16LE(at + 28);
        const skip = nameLength + bytes.readUInt16LE(at + 30) + bytes.readUInt16LE(at + 32);
        const madeOnUnix = bytes.readUInt8(at + 5) === 3;
        const mode = madeOnUnix ? bytes.readUInt32LE(at + 38) >>> 16 : 0;
        const local = bytes.readUInt32LE(at + 42);
        const name = bytes.toString('utf8', at + 46, at + 46 + nameLength);
        const start = local + 30 + bytes.readUInt16LE(local + 26) + bytes.readUInt16LE(local + 28);
        const stored = bytes.subarray(start, start + size);
        entries.set(name, { mode, data: method === 8 ? inflateRawSync(stored) : stored });
        at += 46 + skip;
    }
    return entries;
}

function unpack(entries) {
    rmSync(unpackFolder, { recursive: true, force: true });
    for (const [name, entry] of entries) {
        const path = join(unpackFolder, name);
        mkdirSync(dirname(path), { recursive: true });
        writeFileSync(path, entry.data, { mode: entry.mode & 0o777 || 0o644 });
    }
}

function checkManifest(manifest, entries) {
    const language = (manifest.contributes.languages || []).find((entry) => entry.id === 'tessel-rules');
    check(language && language.aliases.includes('Tessel rules'), 'the language tessel-rules, called "Tessel rules"');
    check(language && isDeepStrictEqual(language.extensions, ['.rules']) && isDeepStrictEqual(language.filenames, ['rules.txt']),
          'it is the language of *.rules and of files named rules.txt');
    check(language && entries.has(join('extension', language.configuration)), 'its language configuration is packed');
    check(isDeepStrictEqual(manifest.contributes.configurationDefaults['[tessel-rules]'], { 'files.encoding': 'gbk', 'files.eol': '\r\n' }),
          'rule files open and save as GBK with CR LF line ends');
    const grammar = (manifest.contributes.grammars || []).find((entry) => entry.language === 'tessel-rules');
    const grammarEntry = grammar && entries.get(join('extension', grammar.path));
    check(grammarEntry && JSON.parse(grammarEntry.data).scopeName === grammar.scopeName,
          'the grammar is packed where the manifest says, with the scope it names');
    const setting = manifest.contributes.configuration.properties['pennant.server.path'];
    check(setting && setting.type === 'string' && setting.default === '', 'the setting pennant.server.path, empty by default');
    check(manifest.version === version, `the version is ${version}`);
    // vsce packs them as LICENSE.txt and readme.md.
    const names = [...entries.keys()].map((name) => name.toLowerCase());
    check(manifest.license === 'MIT' && names.includes('extension/license.txt') && names.includes('extension/readme.md'),
          'the MIT licence and the README are packed');
}

function checkContents(manifest, entries) {
    const vsixManifest = entries.get('extension.vsixmanifest').data.toString('utf8');
    check(vsixManifest.includes(`TargetPlatform="${target}"`), `the package is for ${target}`);
    const server = entries.get(`extension/server/${serverName()}`);
    check(server && server.data.length > 0, `the server ${serverName()} is packed`);
    check(target.startsWith('win32') || (server && (server.mode & 0o111) === 0o111), 'the server keeps its executable bits');
    check(entries.has(join('extension', manifest.main)), 'the client is packed');
    const require = createRequire(join(unpackFolder, 'extension', manifest.main));
    let resolved = '';
    try {
        resolved = require.resolve('vscode-languageclient/node');
    } catch {}
    check(resolved.startsWith(join(unpackFolder, 'extension', 'node_modules')), 'the client finds vscode-languageclient/node among its packed modules');
}

function serverName() {
    return target.startsWith('win32') ? 'pennant-lsp.exe' : 'pennant-lsp';
}

// The client's choice of server, with a stand-in for VS Code's API that
// holds the setting; the rest of the API is empty classes, enough for
// vscode-languageclient to load.
function checkServerChoice() {
    const require = createRequire(import.meta.url);
    const Module = require('node:module');
    let setting = '';
    const api = { workspace: { getConfiguration: () => ({ get: () => setting }) } };
    const vscode = new Proxy(api, { get: (target, name) => (name in target ? target[name] : class {}) });
    const load = Module._load;
    Module._load = (request, ...rest) => (request === 'vscode' ? vscode : load(request, ...rest));
    const extensionFolder = join(unpackFolder, 'extension');
    const { serverPath } = require(join(extensionFolder, 'extension.js'));
    Module._load = load;
    const context = { asAbsolutePath: (path) => join(extensionFolder, path) };
    check(serverPath(context) === join(extensionFolder, 'server', process.platform === 'win32' ? 'pennant-lsp.exe' : 'pennant-lsp'),
          'with the setting empty, the client starts the packed server');
    setting = '/opt/pennant/bin/pennant-lsp';
    check(serverPath(context) === setting, 'with the setting given, the client starts the program it names');
}

function within(promise, what) {
    return Promise.race([promise, new Promise((_, reject) => setTimeout(() => reject(new Error(`no ${what} within 10 s`)), 10000))]);
}

// initialize, a rule text without its ";", the findings, shutdown and exit.
async function roundTrip() {
    const child = spawn(join(unpackFolder, 'extension', 'server', serverName()), [], { stdio: ['pipe', 'pipe', 'inherit'] });
    const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
    const connection = createMessageConnection(new StreamMessageReader(child.stdout), new StreamMessageWriter(child.stdin));
    const diagnostics = new Promise((resolve) => connection.onNotification('textDocument/publishDiagnostics', resolve));
    connection.listen();
    const initialized = await within(connection.sendRequest('initialize', { processId: null, rootUri: null, capabilities: {} }), 'initialize answer');
    check(initialized.serverInfo && initialized.serverInfo.name === 'pennant-lsp', 'the packed server answers initialize');
    connection.sendNotification('initialized', {});
    connection.sendNotification('textDocument/didOpen', {
        textDocument: { uri: 'file:///work/rules.txt', languageId: 'tessel-rules', version: 1, text: '#global\r\n{\r\npcl:action(deny)\r\n}\r\n' },
    });
    const published = await within(diagnostics, 'diagnostics');
    check(published.diagnostics.some((diagnostic) => diagnostic.code === 'missing-semicolon' && diagnostic.range.start.line === 2),
          'it reports the missing ";" on line 3 as missing-semicolon');
    await within(connection.sendRequest('shutdown'), 'shutdown answer');
    connection.sendNotification('exit');
    check(await within(exited, 'exit') === 0, 'it exits with 0 after shutdown and exit');
    connection.dispose();
}

const entries = readZip(readFileSync(vsixFile));
unpack(entries);
const manifest = JSON.parse(entries.get('extension/package.json').data);
checkManifest(manifest, entries);
checkContents(manifest, entries);
checkServerChoice();
if (target === 'linux-x64' && process.platform === 'linux')
    await roundTrip();
console.log(failures.length ? `${failures.length} check(s) failed` : 'every check passed');
process.exit(failures.length ? 1 : 0);

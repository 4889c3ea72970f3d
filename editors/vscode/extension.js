// Starts Pennant's language server for Tessel rule files: the program the
// setting pennant.server.path names, or the one packed with the extension.
// The server brings the checks, completion, hover, quick fixes, formatting
// and the outline; the colouring comes from the grammar.
'use strict';

const path = require('path');
const vscode = require('vscode');
const { LanguageClient, TransportKind } = require('vscode-languageclient/node');

let client;

function bundledServer(context) {
    const program = process.platform === 'win32' ? 'pennant-lsp.exe' : 'pennant-lsp';
    return context.asAbsolutePath(path.join('server', program));
}

function serverPath(context) {
    const configured = vscode.workspace.getConfiguration('pennant').get('server.path', '');
    return configured.trim() !== '' ? configured : bundledServer(context);
}

function startClient(context) {
    const run = { command: serverPath(context), transport: TransportKind.stdio };
    client = new LanguageClient('pennant', 'Pennant rules', { run, debug: run }, {
        documentSelector: [{ language: 'tessel-rules' }],
    });
    return client.start();
}

async function restartClient(context) {
    if (client) {
        await client.stop();
        client = undefined;
    }
    await startClient(context);
}

function activate(context) {
    context.subscriptions.push(vscode.workspace.onDidChangeConfiguration((event) => {
        if (event.affectsConfiguration('pennant.server.path'))
            restartClient(context);
    }));
    return startClient(context);
}

function deactivate() {
    return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate, serverPath };

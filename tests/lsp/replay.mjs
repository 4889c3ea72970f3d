// Replays the golden transcripts in transcripts/ against pennant-lsp through
// Microsoft's own protocol packages, as an editor built on them would speak:
// each step sends a request or notification, or waits for a notification,
// and what comes back is compared with the transcript structurally (keys in
// any order; an error by its code).
//
//   node replay.mjs SERVER TRANSCRIPTS_FOLDER          compare
//   node replay.mjs SERVER TRANSCRIPTS_FOLDER --record write what came back
import { spawn } from 'node:child_process';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { isDeepStrictEqual } from 'node:util';
import { StreamMessageReader, StreamMessageWriter, createProtocolConnection } from 'vscode-languageserver-protocol/node.js';

const [server, folder, mode] = process.argv.slice(2);
const record = mode === '--record';
const kWait = 5000;

function start() {
    const child = spawn(server, [], { stdio: ['pipe', 'pipe', 'inherit'] });
    const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
    const connection = createProtocolConnection(new StreamMessageReader(child.stdout), new StreamMessageWriter(child.stdin));
    const received = [];
    const waiting = [];
    connection.onNotification((method, params) => {
        received.push({ method, params });
        waiting.splice(0).forEach((wake) => wake());
    });
    connection.listen();
    return { child, exited, connection, received, waiting };
}

// The next notification with that method; those before it are let pass.
async function nextNotification(session, method) {
    const deadline = Date.now() + kWait;
    for (;;) {
        const at = session.received.findIndex((message) => message.method === method);
        if (at >= 0)
            return session.received.splice(0, at + 1).pop().params;
        if (Date.now() > deadline)
            throw new Error(`no ${method} within ${kWait} ms`);
        await new Promise((resolve) => {
            session.waiting.push(resolve);
            setTimeout(resolve, 100);
        });
    }
}

async function answer(session, step) {
    try {
        return { result: await session.connection.sendRequest(step.request, step.params) };
    } catch (error) {
        return { error: { code: error.code } };
    }
}

// Runs one transcript; returns the differences, or the transcript as it
// went when recording.
async function replay(transcript) {
    const session = start();
    const differences = [];
    for (const [index, step] of transcript.steps.entries()) {
        let got;
        if (step.notify !== undefined) {
            await session.connection.sendNotification(step.notify, step.params);
            continue;
        } else if (step.request !== undefined) {
            got = await answer(session, step);
        } else if (step.receive !== undefined) {
            got = { params: await nextNotification(session, step.receive) };
        } else if (step.closeInput !== undefined) {
            session.child.stdin.end();
            continue;
        } else if (step.exitCode !== undefined) {
            got = { exitCode: await session.exited };
        }
        for (const [key, value] of Object.entries(got)) {
            if (record)
                step[key] = value;
            else if (!isDeepStrictEqual(value, step[key]))
                differences.push(`step ${index} (${step.request ?? step.receive ?? 'exit'}): ${key}\n` +
                                 `  expected ${JSON.stringify(step[key])}\n  got      ${JSON.stringify(value)}`);
        }
    }
    session.connection.dispose();
    session.child.kill();
    return differences;
}

let failed = 0;
let passed = 0;
for (const name of readdirSync(folder).filter((file) => file.endsWith('.json')).sort()) {
    const path = join(folder, name);
    const transcript = JSON.parse(readFileSync(path, 'utf8'));
    const differences = await replay(transcript);
    if (record)
        writeFileSync(path, JSON.stringify(transcript, null, 2) + '\n');
    if (differences.length > 0) {
        failed += 1;
        console.log(`FAIL ${name}\n${differences.join('\n')}`);
    } else {
        passed += 1;
        console.log(`PASS ${name}`);
    }
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed > 0 ? 1 : 0);

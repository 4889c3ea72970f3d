// Validates SARIF logs against the SARIF 2.1.0 schema (draft-04, with its
// formats) and checks what the schema cannot: every result names a rule of
// the run by id and index, and every rule carries its help.
//   node validate.mjs SCHEMA LOG…
import { readFileSync } from 'node:fs';
import Ajv from 'ajv-draft-04';
import addFormats from 'ajv-formats';

const [schemaFile, ...logs] = process.argv.slice(2);
// The schema's language pattern is not valid under the u flag.
const ajv = new Ajv({ allErrors: true, strict: false, unicodeRegExp: false });
addFormats(ajv);
const validate = ajv.compile(JSON.parse(readFileSync(schemaFile, 'utf8')));

let failed = false;
function fail(log, what) {
  console.error(`${log}: ${what}`);
  failed = true;
}

for (const log of logs) {
  const sarif = JSON.parse(readFileSync(log, 'utf8'));
  if (!validate(sarif)) {
    for (const error of validate.errors) fail(log, `${error.instancePath} ${error.message}`);
    continue;
  }
  for (const run of sarif.runs) {
    const rules = run.tool.driver.rules;
    for (const rule of rules) {
      if (!rule.help?.text || !rule.shortDescription?.text || !rule.fullDescription?.text)
        fail(log, `rule ${rule.id} lacks its texts`);
    }
    for (const result of run.results) {
      if (rules[result.ruleIndex]?.id !== result.ruleId)
        fail(log, `result ${result.ruleId} points at rule ${result.ruleIndex}`);
    }
  }
  console.log(`${log}: valid, ${sarif.runs[0].results.length} result(s)`);
}
process.exit(failed ? 1 : 0);

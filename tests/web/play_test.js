// Plays the browser edition (didirur.js and didirur.wasm of the web preset)
// in node and compares every play, byte for byte, with the desktop core's
// as web_play_transcript prints it.
//   node play_test.js WEB_BUILD_DIR TRANSCRIPT_PROGRAM LIST
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [webDir, transcriptProgram, listPath] = process.argv.slice(2).map((p) => path.resolve(p));
const script = path.join(webDir, 'didirur.js');
const wasm = path.join(webDir, 'didirur.wasm');
if (!fs.existsSync(script) || !fs.existsSync(wasm)) {
  console.log(`SKIPPED: no web build in ${webDir} (scripts/web.sh --build-only makes one)`);
  process.exit(0);
}

// The same play as web_play_transcript's: every third answer is wrong.
function transcript(quiz, loadError, group) {
  const lines = [`Liste: ${loadError === '' ? 'geladen' : loadError}`];
  if (loadError !== '') return lines;
  const judge = (slot) => {
    const r = quiz.answer(slot);
    let line = `Antwort ${slot}: beurteilt ${r.judged ? 1 : 0}`;
    if (r.judged) {
      const c = r.frameColour;
      line += ` richtig ${r.correct ? 1 : 0} Farbe ${c.red},${c.green},${c.blue}` +
        ` Wertung ${r.scoreTexts.join('|')} Ende ${r.finished ? 1 : 0}`;
    }
    lines.push(line);
    return r.judged && r.finished;
  };
  quiz.selectGroup(group);
  quiz.newQuiz();
  judge(0);
  for (let number = 1; ; ++number) {
    const q = quiz.frage();
    if (q.error !== '') {
      lines.push(`Fehler: ${q.error}`);
      return lines;
    }
    // The loads in their order, as the page puts them into the slots.
    const pictures = [];
    let covered = '';
    for (const load of q.loads) {
      covered = pictures[load.slot];
      // The set's entry is the path the desktop opens; the drawing is the site's art of the same name.
      pictures[load.slot] = load.entry;
      if (load.drawing !== load.file.replace(/\.jpg$/, '.svg')) throw new Error(`drawing ${load.drawing} for ${load.file}`);
    }
    const rightSlot = q.loads[q.loads.length - 1].slot;
    lines.push(q.counterText, q.questionText, q.spokenText, `Bilder: ${pictures.join(' ')}`,
      `Verdeckt: ${covered}`, `Richtig: ${rightSlot}`);
    quiz.questionShown();
    const slot = number % 3 === 0 ? (rightSlot + 1) % 8 : rightSlot;
    const ended = judge(slot);
    judge(slot);
    if (ended) break;
  }
  const after = quiz.frage();
  lines.push(`Danach: ${after.error === '' ? after.counterText : after.error}`);
  return lines;
}

function desktop(list, seed, group) {
  return childProcess.execFileSync(transcriptProgram, [list, String(seed), String(group)]);
}

function web(module, bytes, seed, group) {
  const quiz = new module.Quiz(seed);
  try {
    const error = bytes === null ? quiz.loadMissingList() : quiz.loadList(bytes);
    return Buffer.from(transcript(quiz, error, group).map((l) => l + '\n').join(''), 'utf8');
  } finally {
    quiz.delete();
  }
}

let passed = 0;
let failed = 0;
function compare(name, want, got) {
  if (Buffer.compare(want, got) === 0) {
    ++passed;
    return;
  }
  ++failed;
  const w = want.toString('utf8').split('\n');
  const g = got.toString('utf8').split('\n');
  const at = w.findIndex((line, i) => line !== g[i]);
  console.log(`FAIL ${name}: line ${at + 1}\n  desktop: ${w[at]}\n  web:     ${g[at]}`);
}

require(script)({ wasmBinary: fs.readFileSync(wasm) }).then((module) => {
  const list = fs.readFileSync(listPath);
  const plays = [[1, 1], [2024, 1], [4294967295, 1], [7, 2], [11, 3]];
  for (const [seed, group] of plays)
    compare(`seed ${seed}, group ${group}`, desktop(listPath, seed, group), web(module, list, seed, group));

  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'didirur-web-'));
  try {
    const missing = path.join(dir, 'didirur.txt');
    compare('missing list', desktop(missing, 1, 1), web(module, null, 1, 1));
    const line = (name, alt, group) => name.padEnd(20) + alt.padEnd(20) + group;
    const broken = {
      'bad group': line('Möhre', 'Karotte', 'ö') + '\r\n',
      'no group': 'Möhre\n',
      'control as group': line('Möhre', '', '\x01') + '\n',
      'empty list': '',
    };
    for (const [name, text] of Object.entries(broken)) {
      const file = path.join(dir, name.replace(/ /g, '_') + '.txt');
      fs.writeFileSync(file, text);
      compare(name, desktop(file, 1, 1), web(module, fs.readFileSync(file), 1, 1));
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}).catch((error) => {
  // Only the message: a stack points into one line of generated code.
  console.log(`FAIL: ${error && error.message ? error.message : error}`);
  process.exit(1);
});

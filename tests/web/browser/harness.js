// What every browser test shares: the site served on 127.0.0.1 by a server
// that is also the browser's only proxy, so that it sees every request the
// browser makes (the page's, the service worker's, the browser's own) and
// refuses and records any to another origin; Debian's chromium started
// headless on a fresh profile through puppeteer-core; console errors,
// uncaught exceptions and policy violations gathered per page.
//   node TEST.js SITE_DIR NPM_DIR [more arguments for the test]
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const [siteDir, npmDir] = process.argv.slice(2, 4).map((a) => path.resolve(a));
const rest = process.argv.slice(4);
const inCi = Boolean(process.env.CI);

// Without the web build or chromium the test is skipped, except on CI,
// where it must run.
function skip(why) {
  if (inCi) {
    console.log(`FAIL: ${why} (CI must run the browser tests: .ci/run builds the web edition first)`);
    process.exit(1);
  }
  console.log(`SKIPPED: ${why}`);
  process.exit(0);
}

function findOnPath(names) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  return null;
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
};

// The site, with per-path overrides ({status, body}) a test sets.
function serve() {
  const overrides = new Map();
  const foreign = [];
  const seen = [];
  let origin = '';
  const server = http.createServer((request, response) => {
    // Through the proxy the request names its whole address.
    const url = new URL(request.url, origin);
    seen.push({ url: url.href, proxied: /^[a-z]+:\/\//.test(request.url) });
    if (url.origin !== origin) {
      foreign.push(url.href);
      response.writeHead(403).end();
      return;
    }
    const pathName = decodeURIComponent(url.pathname);
    const override = overrides.get(pathName);
    if (override) {
      response.writeHead(override.status, { 'Content-Type': types[path.extname(pathName)] || 'application/octet-stream' });
      response.end(override.body);
      return;
    }
    const file = path.join(siteDir, pathName.endsWith('/') ? `${pathName}index.html` : pathName);
    if (!file.startsWith(path.resolve(siteDir)) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
    response.end(fs.readFileSync(file));
  });
  server.on('connect', (request, socket) => {
    foreign.push(`CONNECT ${request.url}`);
    socket.destroy();
  });
  const sockets = new Set();
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      origin = `http://127.0.0.1:${server.address().port}`;
      resolve({
        origin,
        overrides,
        foreign,
        seen,
        port: server.address().port,
        // The network cut: the server and every open connection end.
        close: () =>
          new Promise((done) => {
            server.close(done);
            for (const socket of sockets) socket.destroy();
          }),
      });
    });
  });
}

async function launch(puppeteer, sink, userDataDir) {
  const args = [
    '--headless',
    '--disable-gpu',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-default-apps',
    '--disable-extensions',
    `--user-data-dir=${userDataDir}`,
    // The browser's own calls home end at a sink that answers nothing; the
    // pages' contexts have the site's server as their proxy instead.
    `--proxy-server=127.0.0.1:${sink.port}`,
    '--proxy-bypass-list=<-loopback>',
  ];
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  // headless: false keeps puppeteer's own headless flag out; ours is above.
  return puppeteer.launch({ executablePath: chromium, headless: false, args, protocolTimeout: 20000 });
}

// Gathers what a page must never show: errors on its console (but those a
// test expects), uncaught exceptions and breaches of its own policy.
function watch(page, problems, expected) {
  page.on('console', (message) => {
    if (message.type() !== 'error') return;
    const text = `${message.text()} ${message.location() ? message.location().url || '' : ''}`;
    if (!expected.some((pattern) => pattern.test(text))) problems.push(`console: ${text}`);
  });
  page.on('pageerror', (error) => problems.push(`exception: ${error.message}`));
  return page.evaluateOnNewDocument(() => {
    document.addEventListener('securitypolicyviolation', (event) =>
      console.error(`policy violation: ${event.violatedDirective} ${event.blockedURI}`));
  });
}

let chromium = null;

// Runs the test body with a helper object; prints one line per check block
// and the count at the end.
async function run(body) {
  if (!siteDir || !fs.existsSync(path.join(siteDir, 'didirur.wasm')))
    skip(`no web build in ${siteDir} (scripts/web.sh --build-only makes one)`);
  let puppeteer;
  try {
    puppeteer = require(path.join(npmDir, 'node_modules', 'puppeteer-core'));
  } catch {
    skip(`puppeteer-core not in ${npmDir} (scripts/install-deps.sh --web installs it)`);
  }
  chromium = findOnPath(['chromium', 'chromium-browser']);
  if (!chromium) skip('chromium not on PATH (scripts/install-deps.sh --web installs it)');

  const server = await serve();
  const sink = await serve(); // its records are the browser's, not the page's
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'didirur-chromium-'));
  const browser = await launch(puppeteer, sink, userDataDir);
  const problems = [];
  let passed = 0;
  let failed = 0;
  const h = {
    server,
    browser,
    args: rest,
    npmDir,
    siteDir,
    expectedConsole: [],
    // A page on a fresh context of its own: its own storage and worker.
    async newPage({ width = 1024, height = 768, touch = true } = {}) {
      const context = await browser.createBrowserContext({
        proxyServer: `127.0.0.1:${server.port}`,
        proxyBypassList: ['<-loopback>'],
      });
      const page = await context.newPage();
      await page.setViewport({ width, height, hasTouch: touch, isMobile: false });
      await watch(page, problems, h.expectedConsole);
      return page;
    },
    async open(page, query = '?seed=7') {
      await page.goto(`${server.origin}/${query}`, { waitUntil: 'load' });
      await page.waitForFunction(() => ['ready', 'error'].includes(document.body.dataset.state), { timeout: 10000 });
    },
    async check(name, block) {
      try {
        await block();
        ++passed;
        console.log(`ok - ${name}`);
      } catch (error) {
        ++failed;
        console.log(`FAIL ${name}: ${error && error.message ? error.message : error}`);
      }
    },
  };
  let crashed = null;
  try {
    await body(h);
  } catch (error) {
    crashed = error;
  }
  await browser.close().catch(() => {});
  await server.close();
  await sink.close();
  fs.rmSync(userDataDir, { recursive: true, force: true });
  if (crashed) {
    ++failed;
    console.log(`FAIL: ${crashed.stack || crashed}`);
  }
  // The conditions every run holds to.
  const direct = server.seen.filter((r) => !r.proxied);
  if (server.foreign.length > 0 || direct.length > 0 || server.seen.length === 0) {
    ++failed;
    console.log(`FAIL requests to another origin: ${server.foreign.join(', ')}; ` +
      `past the proxy, unseen by it: ${direct.map((r) => r.url).join(', ')}`);
  } else ++passed;
  if (problems.length > 0) {
    ++failed;
    console.log(`FAIL console errors:\n  ${problems.join('\n  ')}`);
  } else ++passed;
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

// The page's state, read the way a test compares it with the desktop's.
async function readScreen(page) {
  return page.evaluate(() => {
    const $ = (id) => document.getElementById(id);
    const slots = [...Array(8).keys()].map((i) => {
      const button = $(`imKnolli${i + 1}`);
      const frame = $(`shFrame${i + 1}`);
      return {
        picture: button.dataset.picture || '',
        src: button.querySelector('img').getAttribute('src') || '',
        framed: getComputedStyle(frame).visibility === 'visible',
        colour: getComputedStyle(frame).borderTopColor,
        check: getComputedStyle(button.querySelector('.check')).display !== 'none',
        cross: getComputedStyle(button.querySelector('.cross')).display !== 'none',
        outcome: button.querySelector('.outcome').textContent,
      };
    });
    return {
      state: document.body.dataset.state,
      question: $('laQuestion').textContent,
      counter: $('laQuestions').textContent,
      score: [...$('sgEval').querySelectorAll('td')].map((td) => td.textContent),
      frageEnabled: !$('btStart').disabled,
      message: $('message').hidden ? '' : $('message').textContent,
      endShown: !$('end').hidden,
      filledStars: $('stars').querySelectorAll('.filled').length,
      outlineStars: $('stars').querySelectorAll('.outline').length,
      slots,
    };
  });
}

// axe-core's violations on the page as it is now, one line each.
async function axe(page) {
  await page.evaluate(fs.readFileSync(path.join(npmDir, 'node_modules', 'axe-core', 'axe.min.js'), 'utf8'));
  return page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

// Taps Frage and waits until the question is shown, or has failed.
async function tapFrage(page) {
  await page.tap('#btStart');
  await page.waitForFunction(() => document.body.dataset.state !== 'loading', { timeout: 10000 });
}

// The desktop core's transcript of one quiz (web_play_transcript).
function parseTranscript(text) {
  const lines = text.split('\n');
  const out = { list: lines[0].replace(/^Liste: /, ''), before: null, questions: [], after: '', error: '' };
  let i = 1;
  const answer = (line) => {
    const m = /^Antwort (\d+): beurteilt (\d)(?: richtig (\d) Farbe (\d+),(\d+),(\d+) Wertung (.*) Ende (\d))?$/.exec(line);
    assert(m, `not an answer line: ${line}`);
    return {
      slot: Number(m[1]),
      judged: m[2] === '1',
      correct: m[3] === '1',
      colour: m[4] === undefined ? '' : `rgb(${m[4]}, ${m[5]}, ${m[6]})`,
      score: m[7] === undefined ? [] : m[7].split('|'),
      finished: m[8] === '1',
    };
  };
  if (out.list !== 'geladen') return out;
  out.before = answer(lines[i++]);
  while (i < lines.length && /^Frage /.test(lines[i])) {
    const q = {
      counter: lines[i],
      question: lines[i + 1],
      spoken: lines[i + 2],
      pictures: lines[i + 3].replace(/^Bilder: /, '').split(' '),
      covered: lines[i + 4].replace(/^Verdeckt: /, ''),
      rightSlot: Number(lines[i + 5].replace(/^Richtig: /, '')),
      answer: answer(lines[i + 6]),
      again: answer(lines[i + 7]),
    };
    out.questions.push(q);
    i += 8;
  }
  if (/^Fehler: /.test(lines[i] || '')) out.error = lines[i].replace(/^Fehler: /, '');
  else out.after = (lines[i] || '').replace(/^Danach: /, '');
  return out;
}

// The desktop core's quiz of group 1 on a list and a seed, parsed.
function desktopTranscript(program, list, seed) {
  return parseTranscript(childProcess.execFileSync(program, [list, String(seed), '1']).toString('utf8'));
}

module.exports = { run, readScreen, tapFrage, desktopTranscript, axe, assert };

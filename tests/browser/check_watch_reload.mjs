// repgen preview --watch in headless Chromium, as a template author uses it:
// the page of the preview, scrolled down, loads each rewrite by itself after
// the template is saved and stays where it was scrolled to; when Ctrl-C ends
// the watch, the page loads the report once more, which is then the plain
// report (no reload left in it), and stays.
//
//   node check_watch_reload.mjs --repgen BIN --template FILE --out-dir DIR
//
// Chromium: /usr/bin/chromium, or the path in CHROMIUM.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

function fail(message) {
  console.error(`watch reload check: ${message}`);
  process.exit(1);
}

const opts = {};
const args = process.argv.slice(2);
for (let i = 0; i + 1 < args.length; i += 2) opts[args[i].replace(/^--/, '')] = args[i + 1];
for (const key of ['repgen', 'template', 'out-dir'])
  if (!opts[key]) fail(`usage: node check_watch_reload.mjs --repgen BIN --template FILE --out-dir DIR (no --${key})`);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
if (!fs.existsSync(chromium)) fail(`Chromium is not installed at ${chromium}: apt-get install chromium`);
let browserType;
try {
  browserType = (await import('playwright-core')).chromium;
} catch {
  fail(`playwright-core is not installed: run "npm ci" in ${path.dirname(new URL(import.meta.url).pathname)}`);
}

const folder = path.join(opts['out-dir'], 'watch');
fs.rmSync(folder, { recursive: true, force: true });
fs.mkdirSync(folder, { recursive: true });
const template = path.join(folder, 'template.html');
const preview = path.join(folder, 'template-preview.html');
const original = fs.readFileSync(opts.template, 'utf8');
const title = '<h1>Cost estimate report</h1>';
const edited = 'Edited while watched';
if (!original.includes(title)) fail(`${opts.template} has no ${title}`);
fs.writeFileSync(template, original);

const env = { ...process.env, SOURCE_DATE_EPOCH: '1700000000' };
const watch = spawn(opts.repgen, ['preview', template, '--watch'], { env, stdio: ['ignore', 'ignore', 'pipe'] });
let told = '';
watch.stderr.setEncoding('utf8');
watch.stderr.on('data', (text) => { told += text; });
const ended = new Promise((resolve) => watch.on('exit', (code, signal) => resolve(code ?? signal)));
const lines = () => told.split('\n').length - 1;

// Waits up to ms for check() to hold; a check that throws (the page is
// between two loads) counts as not yet.
async function until(check, ms) {
  for (const start = Date.now(); Date.now() - start < ms;) {
    try {
      if (await check()) return true;
    } catch {}
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return false;
}
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const problems = [];
const browser = await browserType.launch({ executablePath: chromium });
try {
  if (!(await until(() => lines() >= 1, 20000))) fail(`the watch wrote nothing: ${told}`);
  const page = await browser.newPage();
  let loads = 0;
  page.on('load', () => { loads += 1; });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  await page.goto(pathToFileURL(preview).href, { waitUntil: 'load' });
  const scrolled = 2000;
  await page.evaluate((y) => window.scrollTo(0, y), scrolled);

  // Saving the template: the page shows the rewrite within a few seconds,
  // scrolled as it was.
  const before = lines();
  fs.writeFileSync(template, original.replace(title, `<h1>${edited}</h1>`));
  if (!(await until(() => lines() > before, 10000))) problems.push(`no rewrite after the edit: ${told}`);
  const shown = await until(() => page.evaluate((text) => document.querySelector('h1')?.textContent === text, edited), 5000);
  if (!shown) problems.push('the page did not load the rewrite by itself');
  const y = await page.evaluate(() => window.scrollY);
  if (y !== scrolled) problems.push(`after its reload the page is scrolled to ${y}, not ${scrolled}`);

  // Ctrl-C: the report is written once more without its reload; the page
  // loads it and then no more.
  watch.kill('SIGINT');
  const code = await ended;
  if (code !== 0) problems.push(`the watch ended with ${code}: ${told}`);
  const plain = path.join(folder, 'plain.html');
  const run = spawnSync(opts.repgen, ['preview', template, '--quiet', '--out', plain], { env, encoding: 'utf8' });
  if (run.status !== 0) fail(`repgen preview failed: ${run.stderr}`);
  if (!fs.readFileSync(preview).equals(fs.readFileSync(plain)))
    problems.push(`${preview} is not the plain preview ${plain} after the watch`);
  await pause(2500);
  const settled = loads;
  await pause(2500);
  if (loads !== settled) problems.push(`the page went on loading after the watch ended (${loads - settled} loads in 2.5 s)`);
  const refreshes = await page.evaluate(() => document.querySelectorAll('meta[http-equiv="refresh" i]').length);
  if (refreshes !== 0) problems.push(`the page still has ${refreshes} refresh elements`);
} finally {
  if (watch.exitCode === null && watch.signalCode === null) watch.kill('SIGKILL');
  await browser.close();
}
if (problems.length) fail(problems.join('\n'));
console.log('watch reload check: the preview loaded its rewrite by itself, scrolled as it was; ' +
            'after Ctrl-C it is the plain report and stays');

// Writes the example plant's report with the repgen command, opens it in
// headless Chromium and checks it as a reader would meet it: the page loads
// without console errors, every table-of-contents link, value link and other
// link within the page lands on an element that exists, the report heading
// shows once, and in print every item starts a new page. Leaves the report,
// a screenshot and a PDF print in the output folder.
//
//   node check_report.mjs --repgen BIN --project FILE --out-dir DIR
//
// Chromium: /usr/bin/chromium, or the path in CHROMIUM.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

function fail(message) {
  console.error(`browser check: ${message}`);
  process.exit(1);
}

function options() {
  const args = process.argv.slice(2);
  const wanted = { '--repgen': 'repgen', '--project': 'project', '--out-dir': 'outDir' };
  const result = {};
  for (let i = 0; i < args.length; i += 2) {
    const key = wanted[args[i]];
    if (!key || i + 1 >= args.length) fail(`usage: node check_report.mjs --repgen BIN --project FILE --out-dir DIR`);
    result[key] = args[i + 1];
  }
  for (const key of Object.values(wanted)) if (!result[key]) fail(`missing option for ${key}`);
  return result;
}

async function playwright() {
  try {
    return await import('playwright-core');
  } catch {
    fail(`playwright-core is not installed: run "npm ci" in ${path.dirname(new URL(import.meta.url).pathname)}`);
  }
}

const opts = options();
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
if (!fs.existsSync(chromium)) fail(`Chromium is not installed at ${chromium}: apt-get install chromium`);
const { chromium: browserType } = await playwright();

fs.mkdirSync(opts.outDir, { recursive: true });
const report = path.join(opts.outDir, 'plant-report.html');
try {
  execFileSync(opts.repgen, ['report', '--project', opts.project, '--out', report], {
    env: { ...process.env, SOURCE_DATE_EPOCH: '1700000000' },
    stdio: ['ignore', 'inherit', 'inherit'],
  });
} catch (e) {
  fail(`repgen report failed (${e.status ?? e.message})`);
}

const root = typeof process.getuid === 'function' && process.getuid() === 0;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'repgen-chromium-'));
const problems = [];
let context;
try {
  context = await browserType.launchPersistentContext(profile, {
    executablePath: chromium,
    headless: true,
    // The sandbox cannot run as root; everywhere else it stays on.
    chromiumSandbox: !root,
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
    viewport: { width: 1280, height: 900 },
  });
  const page = context.pages()[0] ?? await context.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));

  await page.goto(pathToFileURL(report).href, { waitUntil: 'load' });

  // Follows every link within the page and reports the ones that land nowhere.
  const links = await page.evaluate(() => {
    const result = { contents: 0, values: 0, others: 0, broken: [], headings: 0 };
    for (const link of document.querySelectorAll('a[href^="#"]')) {
      const kind = link.closest('nav.contents') ? 'contents' : link.classList.contains('value-link') ? 'values' : 'others';
      result[kind] += 1;
      const id = decodeURIComponent(link.hash.slice(1));
      const target = document.getElementById(id);
      location.hash = link.hash;
      if (!target || document.querySelector(':target') !== target)
        result.broken.push(`${kind} link "${link.textContent.trim()}" to #${id}`);
    }
    result.headings = [...document.querySelectorAll('.report-head')]
      .filter((head) => getComputedStyle(head).display !== 'none').length;
    return result;
  });
  for (const broken of links.broken) problems.push(`${broken} lands on nothing`);
  if (links.contents === 0) problems.push('the table of contents has no links');
  if (links.values === 0) problems.push('the process data have no value links');
  if (links.headings !== 1) problems.push(`the report heading shows ${links.headings} times, not once`);

  await page.evaluate(() => { location.hash = ''; window.scrollTo(0, 0); });
  const screenshot = path.join(opts.outDir, 'plant-report.png');
  await page.screenshot({ path: screenshot, fullPage: true });

  await page.emulateMedia({ media: 'print' });
  const unbroken = await page.evaluate(() =>
    [...document.querySelectorAll('h2.item')]
      .filter((heading) => getComputedStyle(heading).breakBefore !== 'page')
      .map((heading) => heading.textContent.trim()));
  for (const item of unbroken) problems.push(`in print, item "${item}" does not start a new page`);
  const pdf = path.join(opts.outDir, 'plant-report.pdf');
  await page.pdf({ path: pdf, format: 'A4', printBackground: true });

  console.log(`browser check: ${links.contents} contents links, ${links.values} value links and ` +
              `${links.others} other links followed`);
  console.log(`browser check: report ${report}`);
  console.log(`browser check: screenshot ${screenshot}, print ${pdf}`);
} catch (e) {
  problems.push(`Chromium could not check the report: ${e.message}`);
} finally {
  if (context) await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

if (problems.length > 0) {
  for (const problem of problems) console.error(`browser check: ${problem}`);
  fail(`${problems.length} problem(s) in ${report}`);
}
console.log('browser check: passed');

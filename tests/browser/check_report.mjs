// Writes reports with the repgen command, opens them in headless Chromium and
// checks them as a reader would meet them:
// - the example plant's report loads without console errors, every
//   table-of-contents link, value link and other link within the page lands
//   on an element that exists, the report heading shows once, and in print
//   every item starts a new page;
// - a report whose store texts hold a script, an image with an onerror
//   handler, a javascript: link and outside images and style sheets runs none
//   of them and fetches nothing, while its own links and styles work; the
//   same report without the template's Content-Security-Policy line does run
//   them, so the check would see it if the policy stopped working;
// - a report written in two --append steps numbers its contents entries on
//   across the two contents boxes.
// Leaves the reports, a screenshot and a PDF print in the output folder.
//
//   node check_report.mjs --repgen BIN --project FILE --template FILE --out-dir DIR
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
  const wanted = { '--repgen': 'repgen', '--project': 'project', '--template': 'template', '--out-dir': 'outDir' };
  const result = {};
  for (let i = 0; i < args.length; i += 2) {
    const key = wanted[args[i]];
    if (!key || i + 1 >= args.length)
      fail('usage: node check_report.mjs --repgen BIN --project FILE --template FILE --out-dir DIR');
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

function repgen(args) {
  try {
    execFileSync(opts.repgen, args, {
      env: { ...process.env, SOURCE_DATE_EPOCH: '1700000000' },
      stdio: ['ignore', 'inherit', 'inherit'],
    });
  } catch (e) {
    fail(`repgen ${args[0]} failed (${e.status ?? e.message})`);
  }
}

const problems = [];

// The policy sits in the template's heading, which a report writes again
// before the streams of each process block, inside the page's body. Browsers
// ignore a policy given there and say so on the console; the first one, in
// the page's head, stays in force.
const ignoredRepeatedPolicy = /Content Security Policy .* was delivered via a <meta> element outside the document's <head>/;

// Opens a report in a new page. What the page does is gathered in the
// result: console errors, dialogs opened, and requests that went out for
// anything but the report itself.
async function openReport(context, file) {
  const page = await context.newPage();
  const seen = { errors: [], dialogs: [], requests: [] };
  const url = pathToFileURL(file).href;
  page.on('console', (message) => {
    if (message.type() === 'error' && !ignoredRepeatedPolicy.test(message.text()))
      seen.errors.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => seen.errors.push(`page error: ${error.message}`));
  // A request that the policy blocks is reported as failed, without having
  // gone out; every other one went out.
  const own = (request) => request.url().split('#')[0] === url;
  page.on('requestfailed', (request) => {
    if (own(request)) seen.errors.push(`request failed: ${request.url()}`);
    else if (request.failure()?.errorText !== 'csp') seen.requests.push(request.url());
  });
  page.on('requestfinished', (request) => {
    if (!own(request)) seen.requests.push(request.url());
  });
  page.on('dialog', async (dialog) => {
    seen.dialogs.push(dialog.message());
    await dialog.dismiss();
  });
  await page.goto(url, { waitUntil: 'load' });
  return { page, seen };
}

// Follows every link within the page: the kinds counted, the ones that land
// nowhere, and how many report headings show.
async function followLinks(page) {
  return page.evaluate(() => {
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
    location.hash = '';
    window.scrollTo(0, 0);
    return result;
  });
}

function linkProblems(name, links) {
  const found = links.broken.map((broken) => `${name}: ${broken} lands on nothing`);
  if (links.contents === 0) found.push(`${name}: the table of contents has no links`);
  if (links.values === 0) found.push(`${name}: the process data have no value links`);
  if (links.headings !== 1) found.push(`${name}: the report heading shows ${links.headings} times, not once`);
  return found;
}

// Whether the template's own styles reached the page.
async function styled(page) {
  return page.evaluate(() => {
    const contents = document.querySelector('nav.contents');
    return contents !== null && getComputedStyle(contents).borderLeftWidth === '5px';
  });
}

async function plantReport(context) {
  const report = path.join(opts.outDir, 'plant-report.html');
  repgen(['report', '--project', opts.project, '--out', report]);
  const { page, seen } = await openReport(context, report);
  problems.push(...seen.errors);
  const links = await followLinks(page);
  problems.push(...linkProblems('plant report', links));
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
  await page.close();
  console.log(`browser check: ${links.contents} contents links, ${links.values} value links and ` +
              `${links.others} other links followed`);
  console.log(`browser check: report ${report}`);
  console.log(`browser check: screenshot ${screenshot}, print ${pdf}`);
}

// The example plant with store texts from a source nobody checked: each
// payload, if it runs, opens a dialog that names it.
function hostileProject() {
  const plant = path.dirname(path.resolve(opts.project));
  const project = JSON.parse(fs.readFileSync(opts.project, 'utf8'));
  project.report.costs_dir = path.join(plant, project.report.costs_dir ?? '.');
  project.report.design_dir = path.join(plant, project.report.design_dir ?? '.');
  const column = project.stores.proj['EQP TOWER     C-101 Debutanizer'].attributes;
  column['Display Name'] += ` <script>alert('script')</script>`;
  const block = project.stores.process['B-C101'].attributes;
  block['Condenser type'] += ` <img src=x onerror="alert('onerror')">` +
      ` <a id="hostile-link" href="javascript:alert('link')">details</a>`;
  // Nothing listens on that port of this machine (and browsers refuse to
  // call some ports at all, which would prove nothing).
  const sizing = project.stores.size['EQP TOWER     C-101 Debutanizer'].attributes;
  sizing['Tray type'] += ` <img src="http://127.0.0.1:47/outside.png">` +
      `<link rel="stylesheet" href="http://127.0.0.1:47/outside.css">`;
  const file = path.join(opts.outDir, 'hostile-project.json');
  fs.writeFileSync(file, JSON.stringify(project, null, 2));
  return file;
}

// Loads the report, clicks its javascript: link, and tells what ran.
async function hostileRun(context, project, template, report) {
  repgen(['report', '--project', project, '--template', template, '--out', report]);
  const { page, seen } = await openReport(context, report);
  await page.click('#hostile-link');
  await page.waitForTimeout(200);
  const links = await followLinks(page);
  const ownStyles = await styled(page);
  await page.close();
  return { seen, links, ownStyles };
}

async function hostileReport(context) {
  const project = hostileProject();
  const guarded = await hostileRun(context, project, opts.template, path.join(opts.outDir, 'hostile-report.html'));
  for (const ran of guarded.seen.dialogs) problems.push(`hostile report: the store's ${ran} ran`);
  for (const url of guarded.seen.requests) problems.push(`hostile report: fetched ${url}`);
  problems.push(...linkProblems('hostile report', guarded.links));
  if (!guarded.ownStyles) problems.push("hostile report: the template's own styles do not apply");

  // The same without the policy line: every payload must run, or the check
  // above proves nothing.
  const policyLine = /^<meta http-equiv="Content-Security-Policy"[^\n]*\n/m;
  const templateText = fs.readFileSync(opts.template, 'utf8');
  if (!policyLine.test(templateText)) {
    problems.push(`${opts.template} has no Content-Security-Policy line`);
    return;
  }
  const unguardedTemplate = path.join(opts.outDir, 'template-without-policy.html');
  fs.writeFileSync(unguardedTemplate, templateText.replace(policyLine, ''));
  const unguarded = await hostileRun(context, project, unguardedTemplate,
                                     path.join(opts.outDir, 'hostile-report-without-policy.html'));
  for (const payload of ['script', 'onerror', 'link'])
    if (!unguarded.seen.dialogs.includes(payload))
      problems.push(`hostile report without the policy: the store's ${payload} did not run, so the check shows nothing`);
  if (!unguarded.seen.requests.some((url) => url.startsWith('http://127.0.0.1:47/')))
    problems.push('hostile report without the policy: nothing outside was fetched, so the check shows nothing');
  console.log(`browser check: hostile report: nothing ran or was fetched; without the policy ` +
              `${unguarded.seen.dialogs.length} dialogs and ${unguarded.seen.requests.length} requests`);
}

// The number each contents entry shows, as laid out (the CSS counter's text
// is in the layout tree only), one list per contents box.
async function contentsNumbers(page) {
  const cdp = await page.context().newCDPSession(page);
  const snapshot = await cdp.send('DOMSnapshot.captureSnapshot', { computedStyles: [] });
  await cdp.detach();
  const { strings } = snapshot;
  const doc = snapshot.documents[0];
  const nodes = doc.nodes;
  const name = (i) => strings[nodes.nodeName[i]];
  const classes = (i) => {
    const attributes = nodes.attributes[i] ?? [];
    for (let k = 0; k + 1 < attributes.length; k += 2)
      if (strings[attributes[k]] === 'class') return strings[attributes[k + 1]].split(/\s+/);
    return [];
  };
  const pseudo = new Map((nodes.pseudoType?.index ?? []).map((node, k) => [node, nodes.pseudoType.value[k]]));
  const numbers = new Map();  // li node -> its marker text
  const boxes = new Map();  // nav node -> its li nodes in order
  for (let k = 0; k < doc.layout.nodeIndex.length; ++k) {
    const text = doc.layout.text[k];
    if (text < 0) continue;
    let node = doc.layout.nodeIndex[k];
    let before = false;
    let li = -1;
    for (; node >= 0; node = nodes.parentIndex[node]) {
      if (strings[pseudo.get(node)] === 'before') before = true;
      if (name(node) === 'LI' && li < 0) li = node;
      if (name(node) === 'NAV' && classes(node).includes('contents')) {
        if (li >= 0 && before) {
          numbers.set(li, (numbers.get(li) ?? '') + strings[text]);
          if (!boxes.has(node)) boxes.set(node, []);
          if (!boxes.get(node).includes(li)) boxes.get(node).push(li);
        }
        break;
      }
    }
  }
  return [...boxes.values()].map((entries) => entries.map((li) => numbers.get(li)));
}

async function appendedReport(context) {
  const report = path.join(opts.outDir, 'appended-report.html');
  const project = JSON.parse(fs.readFileSync(opts.project, 'utf8'));
  const items = Object.keys(project.stores[project.report?.item_store ?? 'proj']);
  const first = items.slice(0, 2), second = items.slice(2);
  repgen(['report', '--project', opts.project, '--items', first.join(','), '--no-finish', '--out', report]);
  repgen(['report', '--project', opts.project, '--items', second.join(','), '--append', '--no-finish', '--out', report]);
  repgen(['finish', '--out', report]);
  const { page, seen } = await openReport(context, report);
  problems.push(...seen.errors);
  const shown = await contentsNumbers(page);
  await page.close();
  const expected = [first.map((_, k) => `${k + 1}.`), second.map((_, k) => `${first.length + k + 1}.`)];
  if (JSON.stringify(shown) !== JSON.stringify(expected))
    problems.push(`appended report: the contents boxes are numbered ${JSON.stringify(shown)}, not ${JSON.stringify(expected)}`);
  else
    console.log(`browser check: appended report: contents numbered ${JSON.stringify(shown)}`);
}

const root = typeof process.getuid === 'function' && process.getuid() === 0;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'repgen-chromium-'));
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
  await plantReport(context);
  await hostileReport(context);
  await appendedReport(context);
} catch (e) {
  problems.push(`Chromium could not check the reports: ${e.message}`);
} finally {
  if (context) await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

if (problems.length > 0) {
  for (const problem of problems) console.error(`browser check: ${problem}`);
  fail(`${problems.length} problem(s) in the reports in ${opts.outDir}`);
}
console.log('browser check: passed');

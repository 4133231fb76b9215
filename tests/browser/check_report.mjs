// Writes reports with the repgen command, opens them in headless Chromium
// and checks them as a reader would meet them:
// - the example plant's report loads without console errors (a script the
//   page's policy refuses is one), every table-of-contents link, value link,
//   chart link and other link within the page lands on an element that
//   exists, the report heading shows once, and in print every item starts a
//   new page;
// - the template's charts are there, and their figures are the sums of the
//   summary cost tables, worked out here anew; without its script the page
//   has the same tables and links and no chart;
// - cells that are not numbers are left out and counted (a small project of
//   odd cells);
// - a plant of 1,000 items opens and draws, in a time that is printed;
// - repgen report --pdf prints the example: its page count, paper and first
//   page's text (pdftotext, pdfinfo).
// Leaves the reports, a screenshot, a small screenshot of the page's top and
// the PDFs in the output folder.
//
//   node check_report.mjs --repgen BIN --project FILE --odd-project FILE
//                         --out-dir DIR [--make-plant BIN]
//
// Chromium: /usr/bin/chromium, or the path in CHROMIUM.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

function fail(message) {
  console.error(`browser check: ${message}`);
  process.exit(1);
}

function options() {
  const args = process.argv.slice(2);
  const wanted = { '--repgen': 'repgen', '--project': 'project', '--odd-project': 'oddProject',
                   '--out-dir': 'outDir', '--make-plant': 'makePlant' };
  const result = {};
  for (let i = 0; i < args.length; i += 2) {
    const key = wanted[args[i]];
    if (!key || i + 1 >= args.length)
      fail('usage: node check_report.mjs --repgen BIN --project FILE --odd-project FILE --out-dir DIR [--make-plant BIN]');
    result[key] = args[i + 1];
  }
  for (const key of ['repgen', 'project', 'oddProject', 'outDir']) if (!result[key]) fail(`missing option for ${key}`);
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
const problems = [];
const environment = { ...process.env, SOURCE_DATE_EPOCH: '1700000000', REPGEN_CHROMIUM: chromium };

function run(program, args) {
  try {
    return execFileSync(program, args, { env: environment, encoding: 'utf8', stdio: ['ignore', 'pipe', 'inherit'] });
  } catch (e) {
    fail(`${path.basename(program)} ${args[0]} failed (${e.status ?? e.message})`);
  }
}

function writeReport(project, out, more = []) {
  run(opts.repgen, ['report', '--project', project, '--out', out, ...more]);
  return out;
}

// What the summary cost tables hold, worked out without the template's
// script: the Subtotal cells summed over the items, the material and
// manpower of each category, each item's material and manpower subtotals,
// and the cells that are not plain decimal numbers (commas between groups of
// three digits allowed). Sums are exact: BigInt units of a millionth.
function tableSums() {
  const million = 1000000n;
  const numberText = /^-?(\d{1,3}(,\d{3})+|\d+)?(\.\d+)?$/;
  const state = { notNumbers: 0 };
  const read = (cell) => {
    const text = cell ? cell.textContent.trim() : '';
    if (!numberText.test(text) || !/\d/.test(text)) { state.notNumbers += 1; return null; }
    const [whole, fraction = ''] = text.replace(/,/g, '').replace('-', '').split('.');
    const units = BigInt(whole || '0') * million + BigInt((fraction + '000000').slice(0, 6));
    return { units: text.startsWith('-') ? -units : units, places: fraction.length };
  };
  const sum = () => ({ units: 0n, places: 0 });
  const add = (total, number) => {
    if (!number) return;
    total.units += number.units;
    total.places = Math.max(total.places, number.places);
  };
  const shown = (total) => {
    const negative = total.units < 0n;
    const units = negative ? -total.units : total.units;
    const whole = new Intl.NumberFormat('en-US').format(units / million);
    const fraction = (units % million).toString().padStart(6, '0').slice(0, total.places);
    return (negative ? '-' : '') + whole + (total.places ? '.' + fraction : '');
  };
  const totals = [sum(), sum(), sum()];
  const categories = new Map();
  const items = [];
  let item = null;
  let tables = 0;
  for (const heading of document.querySelectorAll('h2.item, [id^="SummaryCosts"]')) {
    if (heading.matches('h2.item')) { item = heading; continue; }
    const table = heading.nextElementSibling;
    if (!table || table.tagName !== 'TABLE') continue;
    tables += 1;
    const rows = [...table.rows];
    const last = rows[rows.length - 1];
    for (const row of rows.slice(1, -1)) {
      const name = row.cells[0].textContent.trim() || '(no name)';
      if (!categories.has(name)) categories.set(name, { material: sum(), manpower: sum(), both: sum() });
      const entry = categories.get(name);
      const material = read(row.cells[1]);
      const manpower = read(row.cells[2]);
      add(entry.material, material); add(entry.both, material);
      add(entry.manpower, manpower); add(entry.both, manpower);
    }
    const subtotal = [1, 2, 3].map((c) => read(last.cells[c]));
    subtotal.forEach((number, i) => add(totals[i], number));
    const cost = sum();
    add(cost, subtotal[0]); add(cost, subtotal[1]);
    const label = [...item.childNodes].filter((node) => !node.classList?.contains('to-contents'))
      .map((node) => node.textContent).join('').trim();
    items.push({ label, id: item.id, cost: shown(cost), units: cost.units });
  }
  const costliest = items.slice().sort((a, b) => (a.units < b.units ? 1 : a.units > b.units ? -1 : 0)).slice(0, 10);
  return {
    tables,
    totals: totals.map(shown),
    categories: [...categories].map(([name, entry]) => [name, shown(entry.both), shown(entry.material), shown(entry.manpower)]),
    costliest: costliest.map((entry) => [entry.label, entry.cost, '#' + encodeURIComponent(entry.id)]),
    notNumbers: state.notNumbers,
  };
}

// What the charts show: the glance's figures, its two charts' rows and its
// note, and each item chart with its table's category rows.
function chartContents() {
  const glance = document.querySelector('.glance');
  if (!glance) return null;
  const charts = glance.querySelectorAll('figure.chart svg');
  const rows = (svg) => [...svg.querySelectorAll(':scope > g, :scope > a > g')].map((bar) => {
    const texts = [...bar.querySelectorAll('text')].map((text) => text.textContent);
    const link = bar.parentNode.tagName === 'a' ? bar.parentNode.getAttribute('href') : null;
    return { texts, title: bar.querySelector('title').textContent, link };
  });
  const beside = [...document.querySelectorAll('figure.cost-chart')].map((chart) => {
    const table = chart.closest('table');
    const rect = (element) => element.getBoundingClientRect();
    return {
      table: table !== null && table.caption.contains(chart),
      // Beside its table's rows on a wide page, below them on a narrow one.
      beside: table !== null && rect(chart).left >= rect(table.tBodies[0]).right,
      bars: chart.querySelectorAll('svg > g').length,
      categories: table ? table.rows.length - 2 : -1,
      note: chart.querySelector('.chart-note')?.textContent ?? null,
    };
  });
  return {
    besideContents: glance.parentNode.matches('.overview') && glance.parentNode.querySelector('nav.contents') !== null,
    figures: [...glance.querySelectorAll('.glance-figures > div')].map((pair) =>
      [pair.querySelector('dt').textContent, pair.querySelector('dd').textContent]),
    categories: rows(charts[0]),
    costliest: rows(charts[1]),
    note: glance.querySelector(':scope > .chart-note')?.textContent ?? null,
    titled: [...document.querySelectorAll('.chart svg')].every((svg) => svg.querySelector(':scope > title')),
    beside,
  };
}

// The charts against the sums of the tables; returns what is wrong.
function compareCharts(name, charts, sums) {
  const wrong = [];
  const same = (what, got, want) => {
    if (JSON.stringify(got) !== JSON.stringify(want))
      wrong.push(`${name}: ${what} shows ${JSON.stringify(got)}, the tables give ${JSON.stringify(want)}`);
  };
  if (!charts) return [`${name}: no charts`];
  if (!charts.besideContents) wrong.push(`${name}: the estimate at a glance is not beside the table of contents`);
  if (!charts.titled) wrong.push(`${name}: a chart has no title`);
  same('the totals', charts.figures.map((pair) => pair[1]), sums.totals);
  same('the cost by category', charts.categories.map((row) => [row.texts[0], row.texts[1]]),
       sums.categories.map((entry) => [entry[0].length > 22 ? entry[0].slice(0, 21) + '\u2026' : entry[0], entry[1]]));
  same('the category titles', charts.categories.map((row) => row.title),
       sums.categories.map((entry) => `${entry[0]}: ${entry[1]} (material ${entry[2]}, manpower ${entry[3]})`));
  same('the costliest items', charts.costliest.map((row) => [row.title.replace(/: .*/, ''), row.texts[1], row.link]),
       sums.costliest);
  same('the note', charts.note, sums.notNumbers === 0 ? null
       : sums.notNumbers === 1 ? '1 cell was not a number' : `${sums.notNumbers} cells were not numbers`);
  same('the item charts', charts.beside.length, sums.tables);
  for (const pair of charts.beside)
    if (!pair.table || !pair.beside || pair.bars !== pair.categories)
      wrong.push(`${name}: an item chart (${pair.bars} bars for ${pair.categories} categories) is not beside its table`);
  return wrong;
}

// Follows every link within the page; the chart links must land on items.
function followLinks() {
  const result = { contents: 0, values: 0, charts: 0, others: 0, broken: [], headings: 0 };
  for (const link of document.querySelectorAll('a[href^="#"]')) {
    const kind = link.closest('nav.contents') ? 'contents' : link.classList.contains('value-link') ? 'values'
      : link.closest('.chart') ? 'charts' : 'others';
    result[kind] += 1;
    const hash = link.getAttribute('href');
    const id = decodeURIComponent(hash.slice(1));
    const target = document.getElementById(id);
    location.hash = hash;
    const landed = target && document.querySelector(':target') === target;
    if (!landed || (kind === 'charts' && !target.matches('h2.item')))
      result.broken.push(`${kind} link "${link.textContent.trim()}" to #${id}`);
  }
  result.headings = [...document.querySelectorAll('.report-head')]
    .filter((head) => getComputedStyle(head).display !== 'none').length;
  return result;
}

function watch(page, name) {
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`${name}: console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`${name}: page error: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`${name}: request failed: ${request.url()}`));
}

async function open(context, name, report) {
  const page = await context.newPage();
  watch(page, name);
  await page.goto(pathToFileURL(report).href, { waitUntil: 'load' });
  return page;
}

const exampleReport = writeReport(opts.project, path.join(opts.outDir, 'plant-report.html'));
const oddReport = writeReport(opts.oddProject, path.join(opts.outDir, 'odd-costs-report.html'));

// The example's figures, worked out by hand from its project file.
const exampleFigures = {
  figures: [['Material($)', '2,032,700'], ['Manpower($)', '1,034,800'], ['Manhours', '28,310']],
  categories: [['Equipment&Setting', '1,140,900'], ['Piping', '1,183,900'], ['Civil', '74,100'],
               ['Structural Steel', '133,200'], ['Instrumentation', '178,500'], ['Electrical', '49,200'],
               ['Insulation', '253,100'], ['Paint', '54,600.40']],
  costliest: [['C-101 Debutanizer column', '1,184,200'], ['Unit 100 process piping', '983,400'],
              ['E-101 Feed/bottoms exchanger', '475,300'], ['V-101 Overhead reflux drum', '243,000'],
              ['P-101A/B Reflux pumps (one spare)', '181,600']],
};
// The odd project's notes: the tank has "n/a", an empty cell and a ninth
// category without manpower; the pump has "TBD".
const oddNotes = { glance: '4 cells were not numbers', items: ['3 cells were not numbers', '1 cell was not a number'] };

const outputs = { report: exampleReport };
const browser = await browserType.launch({
  executablePath: chromium,
  headless: true,
  // The sandbox cannot run as root; everywhere else it stays on.
  chromiumSandbox: !(typeof process.getuid === 'function' && process.getuid() === 0),
  args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  // A script that the page's policy refuses shows as a console error too;
  // this says which rule refused it.
  await context.addInitScript(() => document.addEventListener('securitypolicyviolation', (event) =>
    console.error(`policy violation: ${event.violatedDirective} ${event.blockedURI}`)));

  // The example report.
  const page = await open(context, 'example', exampleReport);
  const sums = await page.evaluate(tableSums);
  const charts = await page.evaluate(chartContents);
  problems.push(...compareCharts('example', charts, sums));
  if (charts) {
    const shown = {
      figures: charts.figures,
      categories: charts.categories.map((row) => [row.texts[0], row.texts[1]]),
      costliest: charts.costliest.map((row) => [row.texts[0], row.texts[1]]),
    };
    if (JSON.stringify(shown) !== JSON.stringify(exampleFigures))
      problems.push(`example: the charts show ${JSON.stringify(shown)}, not ${JSON.stringify(exampleFigures)}`);
  }
  const links = await page.evaluate(followLinks);
  for (const broken of links.broken) problems.push(`example: ${broken} lands on nothing`);
  if (links.contents === 0) problems.push('example: the table of contents has no links');
  if (links.values === 0) problems.push('example: the process data have no value links');
  if (links.charts !== exampleFigures.costliest.length) problems.push(`example: ${links.charts} chart links`);
  if (links.headings !== 1) problems.push(`example: the report heading shows ${links.headings} times, not once`);

  await page.evaluate(() => { location.hash = ''; window.scrollTo(0, 0); });
  outputs.screenshot = path.join(opts.outDir, 'plant-report.png');
  await page.screenshot({ path: outputs.screenshot, fullPage: true });
  // The top of the page, small, as the README shows it.
  outputs.top = path.join(opts.outDir, 'plant-report-top.png');
  await page.setViewportSize({ width: 1100, height: 640 });
  await page.screenshot({ path: outputs.top });

  await page.emulateMedia({ media: 'print' });
  // An item starts a new page by breaking before it, or, the first one, by
  // following the lines that begin the page after the contents.
  const unbroken = await page.evaluate(() =>
    [...document.querySelectorAll('h2.item')]
      .filter((heading) => getComputedStyle(heading).breakBefore !== 'page' &&
                           !heading.matches('.scenario + h2.item'))
      .map((heading) => heading.textContent.trim()));
  for (const item of unbroken) problems.push(`example: in print, item "${item}" does not start a new page`);
  const printed = await page.evaluate(() => [...document.querySelectorAll('.chart svg')]
    .filter((svg) => svg.getBoundingClientRect().width === 0).length);
  if (printed > 0) problems.push(`example: in print, ${printed} charts are not shown`);
  outputs.print = path.join(opts.outDir, 'plant-report-print.pdf');
  await page.pdf({ path: outputs.print, format: 'A4', printBackground: true });
  await page.close();

  // The odd cells.
  const odd = await open(context, 'odd costs', oddReport);
  const oddSums = await odd.evaluate(tableSums);
  const oddCharts = await odd.evaluate(chartContents);
  problems.push(...compareCharts('odd costs', oddCharts, oddSums));
  const notes = { glance: oddCharts?.note, items: oddCharts?.beside.map((pair) => pair.note) };
  if (JSON.stringify(notes) !== JSON.stringify(oddNotes))
    problems.push(`odd costs: the notes read ${JSON.stringify(notes)}, not ${JSON.stringify(oddNotes)}`);
  await odd.close();

  // Without the script: the same tables and links, no chart.
  const plain = await browser.newContext({ javaScriptEnabled: false });
  const plainPage = await open(plain, 'example without script', exampleReport);
  const plainView = await plainPage.evaluate(() => ({
    charts: document.querySelectorAll('.glance, .chart').length,
    tables: document.querySelectorAll('table').length,
    contents: document.querySelectorAll('nav.contents a').length,
  }));
  const tablesWithScript = await (async () => {
    const again = await open(context, 'example', exampleReport);
    const count = await again.evaluate(() => document.querySelectorAll('table').length);
    await again.close();
    return count;
  })();
  if (plainView.charts !== 0 || plainView.tables !== tablesWithScript || plainView.contents !== links.contents)
    problems.push(`example without script: ${JSON.stringify(plainView)}, with it ${tablesWithScript} tables and ` +
                  `${links.contents} contents links`);
  await plain.close();

  // A plant of 1,000 items.
  if (opts.makePlant && fs.existsSync(opts.makePlant)) {
    const plantDir = path.join(opts.outDir, 'plant1000');
    fs.rmSync(plantDir, { recursive: true, force: true });
    run(opts.makePlant, ['--items', '1000', '--template', 'builtin', '--out', plantDir]);
    const bigReport = writeReport(path.join(plantDir, 'project.json'), path.join(opts.outDir, 'plant1000-report.html'),
      // Without the streams' tables: each block's tables come with the
      // template's heading again, and Chromium takes minutes over a thousand
      // copies of its styles, with or without the charts.
      ['--costs-dir', path.join(plantDir, 'costs'), '--design-dir', plantDir, '--process-store', 'process', '--no-links',
       '--project-name', 'Benchmark plant', '--scenario', 'Base case']);
    const started = Date.now();
    const big = await open(context, '1000 items', bigReport);
    const opened = Date.now() - started;
    const timing = await big.evaluate(() => {
      const entry = performance.getEntriesByType('navigation')[0];
      return { drawn: entry.domContentLoadedEventEnd - entry.domContentLoadedEventStart };
    });
    const bigSums = await big.evaluate(tableSums);
    const bigCharts = await big.evaluate(chartContents);
    problems.push(...compareCharts('1000 items', bigCharts, bigSums));
    if (bigSums.tables < 900) problems.push(`1000 items: only ${bigSums.tables} summary cost tables`);
    const bigLinks = await big.evaluate(() => [...document.querySelectorAll('.chart a')].filter((link) => {
      const target = document.getElementById(decodeURIComponent(link.getAttribute('href').slice(1)));
      return !target || !target.matches('h2.item');
    }).length);
    if (bigLinks > 0) problems.push(`1000 items: ${bigLinks} chart links land on no item`);
    await big.close();
    const bound = 30000;
    console.log(`browser check: 1000 items (${(fs.statSync(bigReport).size / 1e6).toFixed(1)} MB): opened in ` +
                `${opened} ms, of which the charts took ${Math.round(timing.drawn)} ms ` +
                `(${opened <= bound ? 'within' : 'OVER'} the bound of ${bound} ms)`);
  } else {
    console.log(`browser check: no 1000-item plant: ${opts.makePlant} is built with -DREPGEN_BENCH=ON`);
  }
  await context.close();
} catch (e) {
  problems.push(`Chromium could not check the report: ${e.message}`);
} finally {
  await browser.close();
}

// repgen report --pdf, on A4 and on letter paper.
function pdfFacts(pdf) {
  const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
  const firstPage = execFileSync('pdftotext', ['-f', '1', '-l', '1', '-layout', pdf, '-'], { encoding: 'utf8' });
  return {
    pages: Number(/^Pages:\s+(\d+)/m.exec(info)?.[1]),
    paper: /^Page size:\s+(.*)$/m.exec(info)?.[1],
    firstPage: firstPage.split('\n').map((line) => line.trimEnd()).filter((line) => line !== '').join('\n'),
  };
}
const expectedFirstPage = fs.readFileSync(new URL('./expected-first-page.txt', import.meta.url), 'utf8').trimEnd();
for (const [paper, size, pages] of [['a4', '595.92 x 841.92 pts (A4)', 17], ['letter', '612 x 792 pts (letter)', 19]]) {
  const pdf = path.join(opts.outDir, `plant-report-${paper}.pdf`);
  fs.rmSync(pdf, { force: true });
  writeReport(opts.project, path.join(opts.outDir, `plant-report-${paper}.html`), ['--pdf', pdf, '--paper', paper]);
  const facts = pdfFacts(pdf);
  if (facts.paper !== size) problems.push(`--pdf --paper ${paper}: pages of ${facts.paper}, not ${size}`);
  if (facts.pages !== pages) problems.push(`--pdf --paper ${paper}: ${facts.pages} pages, not ${pages}`);
  if (paper === 'a4' && facts.firstPage !== expectedFirstPage)
    problems.push(`--pdf: the first page reads\n${facts.firstPage}\ninstead of\n${expectedFirstPage}`);
  outputs[`pdf ${paper}`] = pdf;
}

for (const [what, file] of Object.entries(outputs)) console.log(`browser check: ${what} ${file}`);
if (problems.length > 0) {
  for (const problem of problems) console.error(`browser check: ${problem}`);
  fail(`${problems.length} problem(s)`);
}
console.log('browser check: passed');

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
// - a report whose store texts hold meta refreshes, to a file of the
//   reader's and to an address outside, stays where it is and sends out no
//   request, and its --pdf holds none of that file's text; the same
//   refreshes in a template's own heading do move the page in the browser
//   (so the check would see it), while its --pdf is still the report alone
//   and the run names what the print refused;
// - a report written in two --append steps numbers its contents entries on
//   across the two contents boxes;
// - the template's charts are there, and their figures are the sums of the
//   summary cost tables, worked out here anew; each item's chart shows its
//   table's figures, over an axis that tells each bar's length truly; every
//   chart link lands on its item; without its script the page has the same tables and links and no
//   chart;
// - cells that are not numbers are left out and counted (a small project of
//   odd cells);
// - a plant of 1,000 items, with and without the streams' tables, opens and
//   draws; the times to first paint, to DOMContentLoaded and to load are
//   printed, not judged;
// - repgen report --pdf prints the example and a plant of 100 items on A4
//   and letter: no page without text, "page N of M" on every page, a
//   bookmark for the contents and each item, the dates of
//   SOURCE_DATE_EPOCH, repgen as creator and producer, the first page's
//   text (pdftotext, pdfinfo, qpdf); the plant's PDFs, printed in parts and
//   joined, have links that reach every item, pass qpdf --check and open
//   in Chromium's viewer with all their pages; and a plant of 520 items,
//   whose contents goes on from one part of the print into the next: its
//   entries numbered on, each link leading to its item's page;
// - the example's page as a designer judges it, at 1200 px, at 390 px, dark
//   and in print: readable charts with bars of 3:1 contrast, no tall empty
//   space in the overview, figures right-aligned in tabular digits, the
//   item's total in a box, one main landmark and one first-level heading,
//   dark colours on a dark screen and light ones on paper, value links not
//   broken word by word, no table wider than the page.
// Leaves the reports, screenshots (the page's top small; the top and the
// first item's summary costs at 1200 px, at 390 px and dark; a stream table
// at 390 px) and PDFs in the output folder.
//
//   node check_report.mjs --repgen BIN --project FILE --template FILE
//                         --odd-project FILE --out-dir DIR [--make-plant BIN]
//
// Chromium: /usr/bin/chromium, or the path in CHROMIUM.
import { execFileSync, spawnSync } from 'node:child_process';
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
  const wanted = { '--repgen': 'repgen', '--project': 'project', '--template': 'template',
                   '--odd-project': 'oddProject', '--out-dir': 'outDir', '--make-plant': 'makePlant' };
  const result = {};
  for (let i = 0; i < args.length; i += 2) {
    const key = wanted[args[i]];
    if (!key || i + 1 >= args.length)
      fail('usage: node check_report.mjs --repgen BIN --project FILE --template FILE --odd-project FILE ' +
           '--out-dir DIR [--make-plant BIN]');
    result[key] = args[i + 1];
  }
  for (const key of ['repgen', 'project', 'template', 'oddProject', 'outDir'])
    if (!result[key]) fail(`missing option for ${key}`);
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

function run(program, args) {
  try {
    execFileSync(program, args, {
      env: { ...process.env, SOURCE_DATE_EPOCH: '1700000000', REPGEN_CHROMIUM: chromium },
      stdio: ['ignore', 'inherit', 'inherit'],
    });
  } catch (e) {
    fail(`${path.basename(program)} ${args[0]} failed (${e.status ?? e.message})`);
  }
}

function repgen(args) {
  run(opts.repgen, args);
}

// The same, giving what the run wrote on its standard error (with --quiet,
// its warnings alone).
function repgenErrors(args) {
  const ran = spawnSync(opts.repgen, args, {
    env: { ...process.env, SOURCE_DATE_EPOCH: '1700000000', REPGEN_CHROMIUM: chromium },
    stdio: ['ignore', 'ignore', 'pipe'], encoding: 'utf8',
  });
  if (ran.status !== 0) fail(`repgen ${args[0]} failed (${ran.status ?? ran.error?.message}): ${ran.stderr}`);
  return ran.stderr;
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
async function openReport(context, file, { withoutScripts = false } = {}) {
  const page = await context.newPage();
  if (withoutScripts) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setScriptExecutionDisabled', { value: true });
  }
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
    const result = { contents: 0, values: 0, charts: 0, others: 0, broken: [], headings: 0 };
    // The chart's links are SVG links: their address is their href.
    for (const link of document.querySelectorAll('a[href^="#"]')) {
      const kind = link.closest('nav.contents') ? 'contents' : link.classList.contains('value-link') ? 'values'
        : link.closest('.chart') ? 'charts' : 'others';
      result[kind] += 1;
      const hash = link.getAttribute('href');
      const id = decodeURIComponent(hash.slice(1));
      const target = document.getElementById(id);
      location.hash = hash;
      if (!target || document.querySelector(':target') !== target || (kind === 'charts' && !target.matches('h2.item')))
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
  const itemFigures = [];
  let item = null;
  let tables = 0;
  for (const heading of document.querySelectorAll('h2.item, [id^="SummaryCosts"]')) {
    if (heading.matches('h2.item')) { item = heading; continue; }
    const table = heading.nextElementSibling;
    if (!table || table.tagName !== 'TABLE') continue;
    tables += 1;
    const rows = [...table.rows];
    const last = rows[rows.length - 1];
    const figures = [];
    itemFigures.push(figures);
    for (const row of rows.slice(1, -1)) {
      const name = row.cells[0].textContent.trim() || '(no name)';
      if (!categories.has(name)) categories.set(name, { material: sum(), manpower: sum(), both: sum() });
      const entry = categories.get(name);
      const material = read(row.cells[1]);
      const manpower = read(row.cells[2]);
      add(entry.material, material); add(entry.both, material);
      add(entry.manpower, manpower); add(entry.both, manpower);
      figures.push([name, ...[material, manpower].map((number) => (number ? shown(number) : 'not a number'))]);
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
    tablesInPage: document.querySelectorAll('table').length,
    totals: totals.map(shown),
    categories: [...categories].map(([name, entry]) => [name, shown(entry.both), shown(entry.material), shown(entry.manpower)]),
    costliest: costliest.map((entry) => [entry.label, entry.cost, '#' + encodeURIComponent(entry.id)]),
    itemFigures,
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
  const number = (element, name) => Number(element.getAttribute(name));
  const beside = [...document.querySelectorAll('figure.cost-chart')].map((chart) => {
    const table = chart.closest('table');
    const rect = (element) => element.getBoundingClientRect();
    const bars = [...chart.querySelectorAll('svg > g[role="img"]')];
    return {
      table: table !== null && table.caption.contains(chart),
      // Beside its table's rows on a wide page, below them on a narrow one.
      beside: table !== null && rect(chart).left >= rect(table.tBodies[0]).right,
      bars: bars.length,
      // Each bar's label and figures, and where its rectangles end; the
      // axis's figures and where its lines stand (in the chart's units).
      rows: bars.map((bar) => ({
        texts: [...bar.querySelectorAll('text')].map((text) => text.textContent),
        rects: [...bar.querySelectorAll('rect')].map((box) => [number(box, 'x'), number(box, 'width')]),
      })),
      ticks: [...chart.querySelectorAll('.axis text')].map((text) => text.textContent),
      grid: [...chart.querySelectorAll('.axis line')].map((line) => number(line, 'x1')),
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
  same('the cost by category', charts.categories.map((row, i) => [labelOf(row.texts[0], sums.categories[i]?.[0]), row.texts[1]]),
       sums.categories.map((entry) => [entry[0], entry[1]]));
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
  charts.beside.forEach((pair, i) => {
    if (pair.bars !== pair.categories) return;
    same(`item chart ${i + 1}'s figures`, pair.rows.map((row, k) => [labelOf(row.texts[0], sums.itemFigures[i][k][0]), ...row.texts.slice(1)]),
         sums.itemFigures[i]);
    wrong.push(...axisProblems(`${name}: item chart ${i + 1}`, pair, sums.itemFigures[i]));
  });
  return wrong;
}

// A chart's label: the whole name, or as much of it as fits, with an
// ellipsis.
function labelOf(shown, name) {
  return name !== undefined && shown.endsWith('\u2026') && name.startsWith(shown.slice(0, -1).trimEnd()) ? name : shown;
}

// An item chart's axis against its bars: round figures from 0 (thousands
// as k, millions as M) to at least the largest figure, each line where its
// figure falls, and every bar as long as its figure on that scale.
function axisProblems(name, chart, figures) {
  const wrong = [];
  const value = (text) => Number(text.replace(/,/g, '').replace(/[kM]$/, '')) *
    (text.endsWith('M') ? 1e6 : text.endsWith('k') ? 1e3 : 1);
  const ticks = chart.ticks.map(value);
  const numbers = figures.flatMap((figure) => figure.slice(1)).filter((text) => text !== 'not a number').map(value);
  const largest = Math.max(0, ...numbers);
  if (ticks.length !== chart.grid.length || ticks.some(Number.isNaN) || ticks[0] !== 0 ||
      (largest > 0 && (ticks.length < 2 || ticks[ticks.length - 1] < largest))) {
    wrong.push(`${name}: the axis reads ${JSON.stringify(chart.ticks)} for figures up to ${largest}`);
    return wrong;
  }
  if (largest === 0) return wrong;
  const [zero, end] = [chart.grid[0], chart.grid[chart.grid.length - 1]];
  const at = (figure) => zero + figure / ticks[ticks.length - 1] * (end - zero);
  ticks.forEach((tick, k) => {
    if (Math.abs(chart.grid[k] - at(tick)) > 0.1) wrong.push(`${name}: the axis's line for ${chart.ticks[k]} is at ${chart.grid[k]}`);
  });
  chart.rows.forEach((row, k) => row.rects.forEach(([x, width], p) => {
    const figure = figures[k][p + 1] === 'not a number' ? 0 : Math.max(0, value(figures[k][p + 1]));
    if (Math.abs(x - zero) > 0.1 || Math.abs(x + width - at(figure)) > 0.1)
      wrong.push(`${name}: the bar of ${figures[k][0]}'s ${figures[k][p + 1]} runs from ${x} to ${x + width}, ` +
                 `the axis puts it at ${at(figure).toFixed(2)}`);
  }));
  return wrong;
}


// How the page is laid out and coloured, as a designer would look at it, in
// the page as it is shown (run in the page):
// - the smallest type of each chart as drawn, in CSS pixels, and the colour
//   of each kind of bar with the colour behind it;
// - for the boxes of the overview (the glance and the contents) and the
//   glance's two charts, the empty height under each, down to the next box
//   under it or to the foot of the box they are in;
// - the figures of the summary cost, attribute and design tables that are
//   not right-aligned with tabular digits;
// - whether the item's total stands in a box of its own;
// - the main landmarks and the first-level headings a reader meets;
// - the page's colours;
// - the value links of several words broken into a word a line, and the
//   tables that run past the box they are in (where they are cut off).
function designFacts() {
  // Sections out of view keep the layout they last had (content-visibility):
  // for the measuring, all are laid out as they are now.
  const laidOut = document.createElement('style');
  laidOut.textContent = 'section { content-visibility: visible !important; }';
  document.head.appendChild(laidOut);
  const style = (element) => getComputedStyle(element);
  const behind = (element) => {
    for (let node = element; node; node = node.parentElement) {
      const color = style(node).backgroundColor;
      if (color !== 'rgba(0, 0, 0, 0)' && color !== 'transparent') return color;
    }
    return 'rgb(255, 255, 255)';
  };
  const charts = [...document.querySelectorAll('.chart svg')].map((svg) => {
    const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
    const sizes = [...svg.querySelectorAll('text')].map((text) => parseFloat(style(text).fontSize) * scale);
    const bars = {};
    for (const rect of svg.querySelectorAll('rect')) bars[rect.getAttribute('class')] = [style(rect).fill, behind(svg)];
    return { item: svg.closest('.cost-chart') !== null, smallest: Math.min(...sizes), bars };
  });
  const emptyUnder = (boxes, container) => boxes.map((box) => {
    const own = box.getBoundingClientRect();
    const under = boxes.filter((other) => other !== box).map((other) => other.getBoundingClientRect())
      .filter((other) => other.top >= own.bottom - 1 && other.left < own.right && other.right > own.left);
    const next = Math.min(container.getBoundingClientRect().bottom, ...under.map((other) => other.top));
    return [box.className, Math.round(next - own.bottom)];
  });
  const overview = document.querySelector('.overview');
  const glanceCharts = document.querySelector('.glance-charts');
  const number = /^-?(\d{1,3}(,\d{3})+|\d+)?(\.\d+)?$/;
  const figures = [...document.querySelectorAll('[id^="SummaryCosts"] + table td + td, table.attributes td.value, ' +
                                                 '[id^="DesignData"] + table td:nth-child(2)')]
    .filter((cell) => /\d/.test(cell.textContent) && number.test(cell.textContent.trim()));
  const total = document.querySelector('.item-box > b');
  const facts = {
    charts,
    empty: [...(overview ? emptyUnder([...overview.children], overview) : []),
            ...(glanceCharts ? emptyUnder([...glanceCharts.children], glanceCharts) : [])],
    figures: figures.length,
    unaligned: figures.filter((cell) => style(cell).textAlign !== 'right' || !style(cell).fontVariantNumeric.includes('tabular-nums'))
      .map((cell) => cell.textContent.trim()).slice(0, 5),
    totalBoxed: total !== null && style(total).display === 'block' && style(total).borderLeftWidth === '5px' &&
                behind(total) !== behind(total.parentElement.parentElement),
    mains: document.querySelectorAll('main').length,
    h1: [...document.querySelectorAll('h1')].map((heading) => heading.textContent),
    page: [style(document.documentElement).backgroundColor, style(document.body).color],
    brokenLinks: [...document.querySelectorAll('a.value-link')].filter((link) => {
      const words = link.textContent.trim().split(/\s+/).length;
      return words > 1 && link.getClientRects().length >= words;
    }).map((link) => link.textContent).slice(0, 5),
    wideTables: [...document.querySelectorAll('table')].map((table) => [table, table.getBoundingClientRect(),
                                                                         table.parentElement.getBoundingClientRect()])
      .filter(([, own, box]) => own.right > box.right + 0.5)
      .map(([table, own, box]) => `${table.previousElementSibling?.textContent.trim() ?? ''} (${own.left}-${own.right} ` +
                                  `in ${box.left}-${box.right})`).slice(0, 5),
  };
  laidOut.remove();
  return facts;
}

// The contrast of two colours given as rgb(...), as WCAG defines it.
function contrast(first, second) {
  const luminance = (color) => {
    const [r, g, b] = color.match(/[\d.]+/g).slice(0, 3).map((part) => {
      const c = Number(part) / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(first), luminance(second)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

// What a designer would find wrong in a mode of the page: type smaller than
// 12 px on a screen (11 px on paper, where the page is 10 pt), bars under
// 3:1 against what is behind them, an empty space taller than 8rem under a
// box, figures not lined up, a bare total, not one main landmark and one
// first-level heading, colours not of the mode (print light even when the
// reader's screen is dark), a value link broken word by word, a table wider
// than the page.
function designProblems(mode, facts, dark) {
  const found = [];
  const smallest = mode === 'print' ? 11 : 12;
  for (const chart of facts.charts) {
    const name = chart.item ? 'an item chart' : 'a chart of the glance';
    if (!(chart.smallest >= smallest)) found.push(`${mode}: ${name} has type of ${chart.smallest.toFixed(1)} px`);
    for (const [kind, [fill, background]] of Object.entries(chart.bars))
      if (kind !== 'null' && contrast(fill, background) < 3)
        found.push(`${mode}: the ${kind} bars of ${name} (${fill} on ${background}) have ` +
                   `${contrast(fill, background).toFixed(2)}:1`);
  }
  if (facts.charts.filter((chart) => chart.item).length === 0) found.push(`${mode}: no item chart`);
  for (const [box, empty] of facts.empty)
    if (empty > 128) found.push(`${mode}: ${empty} px of empty space under the ${box}`);
  if (facts.figures === 0 || facts.unaligned.length > 0)
    found.push(`${mode}: of ${facts.figures} figures, these are not right-aligned in tabular digits: ${JSON.stringify(facts.unaligned)}`);
  if (!facts.totalBoxed) found.push(`${mode}: the item's total is not in a box of its own`);
  if (facts.mains !== 1) found.push(`${mode}: ${facts.mains} main elements`);
  if (facts.h1.length !== 1) found.push(`${mode}: ${facts.h1.length} first-level headings: ${JSON.stringify(facts.h1)}`);
  const [background, ink] = facts.page;
  if ((contrast(background, 'rgb(0, 0, 0)') < contrast(background, 'rgb(255, 255, 255)')) !== dark ||
      contrast(background, ink) < 7)
    found.push(`${mode}: the page is ${ink} on ${background}`);
  if (facts.brokenLinks.length > 0) found.push(`${mode}: value links broken word by word: ${JSON.stringify(facts.brokenLinks)}`);
  if (facts.wideTables.length > 0) found.push(`${mode}: tables wider than the page, after ${JSON.stringify(facts.wideTables)}`);
  return found;
}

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

async function plantReport(context) {
  const report = path.join(opts.outDir, 'plant-report.html');
  repgen(['report', '--project', opts.project, '--out', report]);
  const { page, seen } = await openReport(context, report);
  problems.push(...seen.errors);
  const sums = await page.evaluate(tableSums);
  const charts = await page.evaluate(chartContents);
  problems.push(...compareCharts('plant report', charts, sums));
  if (charts) {
    const shown = {
      figures: charts.figures,
      categories: charts.categories.map((row) => [row.texts[0], row.texts[1]]),
      costliest: charts.costliest.map((row) => [row.texts[0], row.texts[1]]),
    };
    if (JSON.stringify(shown) !== JSON.stringify(exampleFigures))
      problems.push(`plant report: the charts show ${JSON.stringify(shown)}, not ${JSON.stringify(exampleFigures)}`);
  }
  const links = await followLinks(page);
  problems.push(...linkProblems('plant report', links));
  if (links.charts !== exampleFigures.costliest.length) problems.push(`plant report: ${links.charts} chart links`);
  const screenshot = path.join(opts.outDir, 'plant-report.png');
  await page.screenshot({ path: screenshot, fullPage: true });
  // The top of the page, small, as the README shows it.
  const top = path.join(opts.outDir, 'plant-report-top.png');
  await page.setViewportSize({ width: 1100, height: 760 });
  await page.screenshot({ path: top });
  // The page as a designer judges it: the top and the first item's summary
  // costs at 1200 px and at 390 px, and dark, and then as printed (on a
  // screen that is dark: paper stays light) at the width of A4 within its
  // margins; a stream table at 390 px.
  const costs = page.locator('table.with-chart').first();
  for (const [name, width, colorScheme, media] of [['1200', 1200, 'light', 'screen'], ['390', 390, 'light', 'screen'],
                                                    ['dark', 1200, 'dark', 'screen'], ['print', 703, 'dark', 'print']]) {
    await page.emulateMedia({ colorScheme, media });
    await page.setViewportSize({ width, height: 900 });
    if (media === 'screen') {
      await page.screenshot({ path: path.join(opts.outDir, `plant-report-${name}.png`) });
      await costs.scrollIntoViewIfNeeded();
      await page.waitForTimeout(300);
      await costs.screenshot({ path: path.join(opts.outDir, `plant-report-${name}-costs.png`) });
      await page.evaluate(() => window.scrollTo(0, 0));
    }
    problems.push(...designProblems(name, await page.evaluate(designFacts), name === 'dark').map((found) => `plant report: ${found}`));
  }
  await page.emulateMedia({ colorScheme: 'light', media: 'screen' });
  await page.setViewportSize({ width: 390, height: 900 });
  // Laid out only once in view (content-visibility): scrolled to, then a
  // moment to paint.
  const streams = page.locator('[id="S-102"] + table');
  await streams.scrollIntoViewIfNeeded();
  await page.waitForTimeout(300);
  await streams.screenshot({ path: path.join(opts.outDir, 'plant-report-390-streams.png') });
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.setViewportSize({ width: 1100, height: 760 });

  await page.emulateMedia({ media: 'print' });
  // An item starts a new page by breaking before it, or, the first one, by
  // following the lines that begin the page after the contents.
  const unbroken = await page.evaluate(() =>
    [...document.querySelectorAll('h2.item')]
      .filter((heading) => getComputedStyle(heading).breakBefore !== 'page' &&
                           !heading.matches('.scenario + .item-box > h2.item:first-child'))
      .map((heading) => heading.textContent.trim()));
  for (const item of unbroken) problems.push(`in print, item "${item}" does not start a new page`);
  const hidden = await page.evaluate(() => [...document.querySelectorAll('.chart svg')]
    .filter((svg) => svg.getBoundingClientRect().width === 0).length);
  if (hidden > 0) problems.push(`plant report: in print, ${hidden} charts are not shown`);
  const pdf = path.join(opts.outDir, 'plant-report.pdf');
  await page.pdf({ path: pdf, format: 'A4', printBackground: true });
  await page.close();
  console.log(`browser check: ${links.contents} contents links, ${links.values} value links, ${links.charts} chart links and ` +
              `${links.others} other links followed`);
  console.log(`browser check: report ${report}`);
  console.log(`browser check: screenshot ${screenshot} (top ${top}), print ${pdf}`);

  // Without the script: the same tables and links, no chart.
  const plain = await openReport(context, report, { withoutScripts: true });
  problems.push(...plain.seen.errors);
  const plainView = await plain.page.evaluate(() => ({
    charts: document.querySelectorAll('.glance, .chart').length,
    tables: document.querySelectorAll('table').length,
    contents: document.querySelectorAll('nav.contents a').length,
  }));
  await plain.page.close();
  if (plainView.charts !== 0 || plainView.tables !== sums.tablesInPage || plainView.contents !== links.contents)
    problems.push(`plant report without script: ${JSON.stringify(plainView)}, with it ${sums.tablesInPage} tables and ` +
                  `${links.contents} contents links`);
}

async function oddReport(context) {
  const report = path.join(opts.outDir, 'odd-costs-report.html');
  repgen(['report', '--project', opts.oddProject, '--out', report]);
  const { page, seen } = await openReport(context, report);
  problems.push(...seen.errors);
  const charts = await page.evaluate(chartContents);
  problems.push(...compareCharts('odd costs', charts, await page.evaluate(tableSums)));
  await page.close();
  const notes = { glance: charts?.note, items: charts?.beside.map((pair) => pair.note) };
  if (JSON.stringify(notes) !== JSON.stringify(oddNotes))
    problems.push(`odd costs: the notes read ${JSON.stringify(notes)}, not ${JSON.stringify(oddNotes)}`);
}
// A plant of 1,000 items from the benchmark's generator, with the default
// template, written without and with the streams' tables: each opens and
// draws, and its times are printed, not judged. The times are the page's
// own (Navigation Timing and the first paint, from the start of the load);
// what this check does with the page afterwards is not in them.
async function bigPlant(context) {
  if (!opts.makePlant || !fs.existsSync(opts.makePlant)) {
    console.log(`browser check: no 1000-item plant: ${opts.makePlant} is built with -DREPGEN_BENCH=ON`);
    return;
  }
  const plantDir = path.join(opts.outDir, 'plant1000');
  fs.rmSync(plantDir, { recursive: true, force: true });
  run(opts.makePlant, ['--items', '1000', '--template', 'builtin', '--out', plantDir]);
  for (const links of ['--no-links', '--links']) {
    const name = `1000 items ${links}`;
    const report = path.join(opts.outDir, `plant1000-report${links}.html`);
    repgen(['report', '--project', path.join(plantDir, 'project.json'), '--template', opts.template,
            '--costs-dir', path.join(plantDir, 'costs'), '--design-dir', plantDir, '--process-store', 'process',
            links, '--project-name', 'Benchmark plant', '--scenario', 'Base case', '--out', report]);
    const { page, seen } = await openReport(context, report);
    problems.push(...seen.errors);
    const times = await page.evaluate(() => {
      const entry = performance.getEntriesByType('navigation')[0];
      const paint = performance.getEntriesByType('paint').find((p) => p.name === 'first-paint');
      return { paint: paint ? paint.startTime : NaN, ready: entry.domContentLoadedEventStart,
               charts: entry.domContentLoadedEventEnd - entry.domContentLoadedEventStart, load: entry.loadEventStart,
               headings: document.querySelectorAll('.report-head').length };
    });
    const sums = await page.evaluate(tableSums);
    problems.push(...compareCharts(name, await page.evaluate(chartContents), sums));
    if (sums.tables < 900) problems.push(`${name}: only ${sums.tables} summary cost tables`);
    const wrongLinks = await page.evaluate(() => [...document.querySelectorAll('.chart a')].filter((link) => {
      const target = document.getElementById(decodeURIComponent(link.getAttribute('href').slice(1)));
      return !target || !target.matches('h2.item');
    }).length);
    if (wrongLinks > 0) problems.push(`${name}: ${wrongLinks} chart links land on no item`);
    const shown = await page.evaluate(() => [...document.querySelectorAll('.report-head')]
      .filter((head) => getComputedStyle(head).display !== 'none').length);
    if (shown !== 1) problems.push(`${name}: the report heading shows ${shown} times, not once`);
    await page.close();
    const ms = (value) => `${Math.round(value)} ms`;
    console.log(`browser check: ${name} (${(fs.statSync(report).size / 1e6).toFixed(1)} MB, ` +
                `${times.headings} headings in the page): first paint ${ms(times.paint)}, ` +
                `DOMContentLoaded ${ms(times.ready)}, the charts ${ms(times.charts)}, load ${ms(times.load)}`);
  }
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

// Meta refreshes in store texts, to a file of the reader's and to an
// address outside. The library writes their "<" as "&lt;": the page stays,
// nothing goes out, and its print holds the report alone. The same
// refreshes in a template's own heading, which stay as the template has
// them, do move the page; the print still reads only its report, and the
// run says what it refused.
const secretText = 'READER-SECRET-7d1c of a file beside the report';
function refreshProject(secretUrl) {
  const project = JSON.parse(fs.readFileSync(hostileProject(), 'utf8'));
  const column = project.stores.proj['EQP TOWER     C-101 Debutanizer'].attributes;
  column['Display Name'] += `<meta http-equiv="refresh" content="0;url=${secretUrl}">`;
  const block = project.stores.process['B-C101'].attributes;
  block['Condenser type'] += '<META/http-equiv="refresh"/content="0;url=http://127.0.0.1:47/phish">';
  const file = path.join(opts.outDir, 'refresh-project.json');
  fs.writeFileSync(file, JSON.stringify(project, null, 2));
  return file;
}

async function stays(context, report) {
  const { page, seen } = await openReport(context, report);
  await page.waitForTimeout(1000);
  const result = { url: page.url(), requests: seen.requests, text: await page.evaluate(() => document.body?.innerText ?? '') };
  await page.close();
  return result;
}

function pdfText(pdf) {
  return execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
}

async function refreshReports(context) {
  const secret = path.join(opts.outDir, 'reader-secret.txt');
  fs.writeFileSync(secret, `${secretText}\n`);
  const secretUrl = pathToFileURL(secret).href;
  const project = refreshProject(secretUrl);
  const report = path.join(opts.outDir, 'refresh-report.html');
  const pdf = path.join(opts.outDir, 'refresh-report.pdf');
  fs.rmSync(pdf, { force: true });
  const said = repgenErrors(['report', '--project', project, '--quiet', '--out', report, '--pdf', pdf]);
  if (said !== '') problems.push(`refresh report: the run said ${JSON.stringify(said)}`);
  const stayed = await stays(context, report);
  if (stayed.url !== pathToFileURL(report).href) problems.push(`refresh report: the page went to ${stayed.url}`);
  for (const url of stayed.requests) problems.push(`refresh report: a request went out for ${url}`);
  if (!stayed.text.includes('Debutanizer column')) problems.push('refresh report: the page does not show the report');
  if (pdfText(pdf).includes(secretText)) problems.push(`refresh report: ${pdf} holds the text of ${secret}`);

  // The same refreshes in the template's own heading.
  const templateText = fs.readFileSync(opts.template, 'utf8');
  const refreshes = `<meta http-equiv="refresh" content="0;url=${secretUrl}">\n`;
  const template = path.join(opts.outDir, 'template-with-refresh.html');
  fs.writeFileSync(template, templateText.replace('<title>', `${refreshes}<title>`));
  const moving = path.join(opts.outDir, 'refresh-in-template.html');
  const movingPdf = path.join(opts.outDir, 'refresh-in-template.pdf');
  fs.rmSync(movingPdf, { force: true });
  const refused = repgenErrors(['report', '--project', opts.project, '--template', template, '--quiet',
                                '--out', moving, '--pdf', movingPdf]);
  const moved = await stays(context, moving);
  if (moved.url !== secretUrl)
    problems.push(`refresh in the template: the page stayed at ${moved.url}, so the check above shows nothing`);
  const printed = pdfText(movingPdf);
  if (printed.includes(secretText)) problems.push(`refresh in the template: ${movingPdf} holds the text of ${secret}`);
  if (!printed.includes('Debutanizer column')) problems.push(`refresh in the template: ${movingPdf} is not the report`);
  const expectedRefusal = `repgen: ${movingPdf}: printed the report alone; the print refused what it asked ` +
                          `for beyond its own file: ${secretUrl}\n`;
  if (refused !== expectedRefusal)
    problems.push(`refresh in the template: the run said ${JSON.stringify(refused)}, not ${JSON.stringify(expectedRefusal)}`);
  console.log('browser check: refresh report: the page stayed and sent nothing, its PDF is the report alone; ' +
              'the refresh of a template moved the page to the file, its PDF is still the report');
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
const browserOptions = {
  executablePath: chromium,
  headless: true,
  // The sandbox cannot run as root; everywhere else it stays on.
  chromiumSandbox: !root,
  args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
  viewport: { width: 1280, height: 900 },
};
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'repgen-chromium-'));
let context;
try {
  context = await browserType.launchPersistentContext(profile, browserOptions);
  await plantReport(context);
  await oddReport(context);
  await hostileReport(context);
  await refreshReports(context);
  await appendedReport(context);
  await bigPlant(context);
} catch (e) {
  problems.push(`Chromium could not check the reports: ${e.message}`);
} finally {
  if (context) await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

// repgen report --pdf, on A4 and on letter paper: what pdfinfo says, the
// text of each page (pdftotext ends every page with a form feed) and the
// bookmarks (qpdf's JSON).
function pdfFacts(pdf) {
  const info = execFileSync('pdfinfo', ['-isodates', pdf], { encoding: 'utf8' });
  const field = (name) => new RegExp(`^${name}:\\s+(.*)$`, 'm').exec(info)?.[1];
  const text = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8', maxBuffer: 1 << 30 });
  const pages = text.split('\f').slice(0, -1)
    .map((page) => page.split('\n').map((line) => line.trimEnd()).filter((line) => line !== '').join('\n'));
  const outline = JSON.parse(execFileSync('qpdf', ['--json=2', '--json-key=outlines', pdf],
                                          { encoding: 'utf8', maxBuffer: 1 << 30 })).outlines;
  const titles = [];
  const walk = (entries) => entries.forEach((entry) => { titles.push(entry.title); walk(entry.kids); });
  walk(outline);
  return {
    pages: Number(field('Pages')), paper: field('Page size'), title: field('Title'), creator: field('Creator'),
    producer: field('Producer'), created: field('CreationDate'), modified: field('ModDate'), tagged: field('Tagged'),
    texts: pages, bookmarks: titles,
  };
}

// The item headings of a report, as its bookmarks should name them.
function itemHeadings(report) {
  const html = fs.readFileSync(report, 'utf8');
  return [...html.matchAll(/<h2 class="item"[^>]*>([^<]*)</g)].map((match) => match[1].trim());
}

// What a PDF of a report must be: no page without text of its own (the
// running head, the report's title and the item's name, and the foot do
// not count), "page N of M" at the foot of every page, each item's name at
// the head of its first page, a bookmark for the contents and for every
// item, the dates of SOURCE_DATE_EPOCH and repgen as creator and producer.
// A report printed in parts and joined is not tagged: the join keeps no
// part's tags.
function pdfProblems(name, facts, report, contents, tagged = 'yes') {
  const found = [];
  const items = itemHeadings(report);
  const lines = facts.texts.map((text) => text.split('\n'));
  const own = lines.map((page, i) => page.filter((line, k) =>
    !(k === 0 && line.startsWith(facts.title)) && !(k === page.length - 1 && line.trim() === `page ${i + 1} of ${facts.pages}`)));
  const blank = own.map((page, i) => (page.length === 0 ? i + 1 : 0)).filter((page) => page > 0);
  const unheaded = items.filter((item) => !lines.some((page) => page.length > 1 && page[0].endsWith(item) &&
                                                            page[1].trim() !== '' && page.slice(1).some((line) => line.trim() === item)));
  if (unheaded.length > 0) found.push(`${name}: no page with its item's name at its head for ${JSON.stringify(unheaded.slice(0, 5))}`);
  if (facts.texts.length !== facts.pages) found.push(`${name}: pdftotext read ${facts.texts.length} of ${facts.pages} pages`);
  if (blank.length > 0) found.push(`${name}: pages without text: ${blank.join(', ')}`);
  const unnumbered = facts.texts.map((text, i) => (text.endsWith(`page ${i + 1} of ${facts.pages}`) ? 0 : i + 1))
    .filter((page) => page > 0);
  if (unnumbered.length > 0)
    found.push(`${name}: pages without "page N of ${facts.pages}" at their foot: ${unnumbered.slice(0, 10).join(', ')}`);
  const missing = [contents, ...items].filter((title) => !facts.bookmarks.includes(title));
  if (missing.length > 0) found.push(`${name}: no bookmark for ${JSON.stringify(missing.slice(0, 5))}`);
  const wanted = { created: '2023-11-14T22:13:20Z', modified: '2023-11-14T22:13:20Z', creator: repgenVersion,
                   producer: repgenVersion, tagged, title: 'Cost estimate report' };
  for (const [key, value] of Object.entries(wanted))
    if (facts[key] !== value) found.push(`${name}: ${key} is ${JSON.stringify(facts[key])}, not ${JSON.stringify(value)}`);
  return found;
}

const repgenVersion = execFileSync(opts.repgen, ['--version'], { encoding: 'utf8' }).trim();
const papers = [['a4', '595.92 x 841.92 pts (A4)'], ['letter', '612 x 792 pts (letter)']];
const expectedFirstPage = fs.readFileSync(new URL('./expected-first-page.txt', import.meta.url), 'utf8').trimEnd();
function pdfReports() {
  for (const [paper, size] of papers) {
    const pdf = path.join(opts.outDir, `plant-report-${paper}.pdf`);
    const report = path.join(opts.outDir, `plant-report-${paper}.html`);
    fs.rmSync(pdf, { force: true });
    repgen(['report', '--project', opts.project, '--out', report, '--pdf', pdf, '--paper', paper]);
    const facts = pdfFacts(pdf);
    if (facts.paper !== size) problems.push(`--pdf --paper ${paper}: pages of ${facts.paper}, not ${size}`);
    problems.push(...pdfProblems(`--pdf --paper ${paper}`, facts, report, 'Gas Plant Unit 100 Base case'));
    if (paper === 'a4' && facts.texts[0] !== expectedFirstPage)
      problems.push(`--pdf: the first page reads\n${facts.texts[0]}\ninstead of\n${expectedFirstPage}`);
    console.log(`browser check: --pdf --paper ${paper}: ${facts.pages} pages of ${facts.paper}, ` +
                `${facts.bookmarks.length} bookmarks: ${pdf}`);
  }
}

// The links of a PDF printed in parts: each goes to a named place that the
// joined PDF has, many of them to another part (the contents on the first
// pages lead to every item).
// A PDF's named places, the page number of each page object, and its links
// to named places (qpdf's JSON).
function pdfLinks(pdf) {
  const described = JSON.parse(execFileSync('qpdf', ['--json=2', '--json-key=qpdf', '--json-key=pages', pdf],
                                            { encoding: 'utf8', maxBuffer: 1 << 30 }));
  const objects = described.qpdf[1];
  const value = (ref) => objects[`obj:${ref}`]?.value;
  const catalog = value(objects.trailer.value['/Root']);
  const dests = typeof catalog['/Dests'] === 'string' ? value(catalog['/Dests']) : catalog['/Dests'] ?? {};
  const pageOf = new Map(described.pages.map((page) => [page.object, page.pageposfrom1]));
  const links = Object.values(objects).map((object) => object.value)
    .filter((object) => object && object['/Subtype'] === '/Link' && object['/Dest']);
  return { dests, pageOf, links };
}

function pdfLinkProblems(name, pdf, report, withLinks) {
  const { dests, pageOf, links } = pdfLinks(pdf);
  const found = [];
  const dead = links.filter((link) => !dests[link['/Dest']]).map((link) => link['/Dest']);
  if (dead.length > 0) found.push(`${name}: links to places the PDF does not have: ${dead.slice(0, 5).join(', ')}`);
  const far = links.filter((link) => dests[link['/Dest']] && pageOf.get(dests[link['/Dest']][0]) > 20).length;
  const items = itemHeadings(report).length;
  if (far < items) found.push(`${name}: ${far} links lead past page 20, fewer than the ${items} items of the contents`);
  if (withLinks && links.length <= items) found.push(`${name}: only ${links.length} links`);
  return found;
}
// What qpdf finds wrong in the structure of a PDF: every object read
// through the cross-reference table, every stream decoded.
function pdfCheckProblems(name, pdf) {
  try {
    execFileSync('qpdf', ['--check', pdf], { encoding: 'utf8', maxBuffer: 1 << 30 });
    return [];
  } catch (e) {
    return [`${name}: qpdf --check: ${(e.stdout || e.message).trim().split('\n').slice(0, 5).join('; ')}`];
  }
}

// A plant of 100 items from the benchmark's generator, printed on both
// papers: at this size items end at every height on their last page, where
// the spacing after them used to make pages of their own.
// A plant of this many items from the benchmark's generator, in the output
// folder; none without the generator.
function plantOf(items) {
  if (!opts.makePlant || !fs.existsSync(opts.makePlant)) {
    console.log(`browser check: no PDF of a ${items}-item plant: ${opts.makePlant} is built with -DREPGEN_BENCH=ON`);
    return null;
  }
  const plantDir = path.join(opts.outDir, `plant${items}`);
  fs.rmSync(plantDir, { recursive: true, force: true });
  run(opts.makePlant, ['--items', String(items), '--template', 'builtin', '--out', plantDir]);
  return plantDir;
}

function plantPdfs() {
  const plantDir = plantOf(100);
  if (!plantDir) return [];
  const printed = [];
  // With the streams' tables on A4, without them on letter: the two shapes
  // of report, and the time of one print each.
  for (const [[paper, size], links] of [[papers[0], '--links'], [papers[1], '--no-links']]) {
    const report = path.join(opts.outDir, `plant100-report-${paper}.html`);
    const pdf = path.join(opts.outDir, `plant100-report-${paper}.pdf`);
    const started = performance.now();
    repgen(['report', '--project', path.join(plantDir, 'project.json'), '--template', opts.template,
            '--costs-dir', path.join(plantDir, 'costs'), '--design-dir', plantDir, '--process-store', 'process',
            links, '--project-name', 'Benchmark plant', '--scenario', 'Base case', '--out', report,
            '--pdf', pdf, '--paper', paper]);
    const seconds = (performance.now() - started) / 1000;
    const facts = pdfFacts(pdf);
    if (facts.paper !== size) problems.push(`100 items --pdf --paper ${paper}: pages of ${facts.paper}, not ${size}`);
    problems.push(...pdfProblems(`100 items --pdf --paper ${paper}`, facts, report, 'Benchmark plant Base case', 'no'));
    problems.push(...pdfLinkProblems(`100 items --pdf --paper ${paper}`, pdf, report, links === '--links'));
    problems.push(...pdfCheckProblems(`100 items --pdf --paper ${paper}`, pdf));
    console.log(`browser check: 100 items ${links} --pdf --paper ${paper}: ${facts.pages} pages in ` +
                `${seconds.toFixed(1)} s: ${pdf}`);
    printed.push({ name: `100 items --pdf --paper ${paper}`, pdf, pages: facts.pages });
  }
  return printed;
}

// The joined PDFs as a reader opens them in Chromium: its viewer counts
// every page of each (a PDF it cannot read shows none).
async function viewerProblems(printed) {
  const found = [];
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'repgen-chromium-'));
  let viewing;
  try {
    viewing = await browserType.launchPersistentContext(folder, browserOptions);
    for (const { name, pdf, pages } of printed) {
      const page = await viewing.newPage();
      await page.goto(pathToFileURL(pdf).href).catch(() => {});
      let shown = '';
      for (let tries = 0; tries < 120 && !/[1-9]/.test(shown); ++tries) {
        await page.waitForTimeout(250);
        const viewer = page.frames().find((frame) => frame.url().startsWith('chrome-extension://'));
        shown = (await viewer?.evaluate(() => document.querySelector('pdf-viewer')?.shadowRoot
          ?.querySelector('viewer-toolbar')?.shadowRoot?.querySelector('viewer-page-selector')?.shadowRoot
          ?.textContent?.replace(/\s+/g, ' ').trim()).catch(() => '')) ?? '';
      }
      await page.close();
      if (shown !== `/ ${pages}`) found.push(`${name}: Chromium's viewer shows ${JSON.stringify(shown)}, not "/ ${pages}"`);
      else console.log(`browser check: ${name}: Chromium's viewer opens all ${pages} pages`);
    }
  } catch (e) {
    found.push(`Chromium could not open the joined PDFs: ${e.message}`);
  } finally {
    if (viewing) await viewing.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
  return found;
}

// A plant whose contents is longer than a part of the print holds, so that
// the contents goes on in the next part: its entries are numbered on from
// 1 to the last, each once, in the order of the items, and each contents
// link leads to the page that its item's heading starts.
function contentsPdf() {
  const plantDir = plantOf(520);
  if (!plantDir) return;
  const report = path.join(opts.outDir, 'plant520-report.html');
  const pdf = path.join(opts.outDir, 'plant520-report.pdf');
  const started = performance.now();
  repgen(['report', '--project', path.join(plantDir, 'project.json'), '--template', opts.template,
          '--costs-dir', path.join(plantDir, 'costs'), '--design-dir', plantDir, '--process-store', 'process',
          '--no-links', '--project-name', 'Benchmark plant', '--scenario', 'Base case', '--out', report,
          '--pdf', pdf]);
  const seconds = (performance.now() - started) / 1000;
  const name = '520 items --pdf';
  const facts = pdfFacts(pdf);
  problems.push(...pdfProblems(name, facts, report, 'Benchmark plant Base case', 'no'));
  problems.push(...pdfLinkProblems(name, pdf, report, false));
  problems.push(...pdfCheckProblems(name, pdf));

  const html = fs.readFileSync(report, 'utf8');
  const items = [...html.matchAll(/<h2 class="item" id="([^"]*)"[^>]*>([^<]*)</g)].map((m) => ({ id: m[1], title: m[2].trim() }));
  const lines = facts.texts.map((text) => text.split('\n').map((line) => line.trim()));
  const firstItemPage = lines.findIndex((page) => page.some((line) => line.startsWith('Project BENCHMARK PLANT')));
  const entries = lines.slice(0, Math.max(firstItemPage, 0)).flatMap((page) => page)
    .map((line) => /^(\d+)\. (.*)$/.exec(line)).filter(Boolean).map((m) => [Number(m[1]), m[2]]);
  const expected = items.map((item, i) => [i + 1, item.title]);
  if (JSON.stringify(entries) !== JSON.stringify(expected)) {
    const wrong = expected.findIndex((entry, i) => JSON.stringify(entry) !== JSON.stringify(entries[i]));
    problems.push(`${name}: the contents entries are not numbered 1 to ${items.length} in the items' order: ` +
                  `entry ${wrong + 1} reads ${JSON.stringify(entries[wrong])}, not ${JSON.stringify(expected[wrong])}`);
  }

  const { dests, pageOf, links } = pdfLinks(pdf);
  const titleOf = new Map(items.map((item) => [`/${item.id}`, item.title]));
  const contentsLinks = links.filter((link) => titleOf.has(link['/Dest']));
  const astray = contentsLinks.filter((link) => {
    const page = pageOf.get(dests[link['/Dest']]?.[0]);
    return !page || !lines[page - 1].includes(titleOf.get(link['/Dest']));
  }).map((link) => link['/Dest']);
  if (contentsLinks.length < items.length)
    problems.push(`${name}: ${contentsLinks.length} links to items, fewer than the ${items.length} items`);
  if (astray.length > 0) problems.push(`${name}: links that do not lead to their item's page: ${astray.slice(0, 5).join(', ')}`);
  console.log(`browser check: ${name}: ${facts.pages} pages, contents entries 1 to ${entries.length}, ` +
              `${contentsLinks.length} links to items, in ${seconds.toFixed(1)} s: ${pdf}`);
}

pdfReports();
problems.push(...await viewerProblems(plantPdfs()));
contentsPdf();

if (problems.length > 0) {
  for (const problem of problems) console.error(`browser check: ${problem}`);
  fail(`${problems.length} problem(s) in the reports in ${opts.outDir}`);
}
console.log('browser check: passed');

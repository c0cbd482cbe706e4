// The page's figures: its weight, the time from opening it in headless Chromium to its first
// code, and the module's time per encode against the native library's, all recordings of
// 12/25/1993 in a loop, measured side by side. Each time is the median of several rounds.
import { execFileSync } from "node:child_process";
import { mkdtempSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { launchBrowser } from "../tests/web/browser.mjs";
import { moduleUrl, pageUrl, referenceCodes, webFolder } from "../tests/web/paths.mjs";

const rounds = 7;
const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];

function printFigure(figure, value, unit, ceiling) {
  const shown = `${value.toFixed(2)} ${unit}`.padStart(12);
  const verdict = ceiling === undefined ? "" : value <= ceiling ? `ceiling ${ceiling} ${unit}  met`
                                                                 : `ceiling ${ceiling} ${unit}  MISSED`;
  console.log(`${figure.padEnd(52)} ${shown}   ${verdict}`);
  return ceiling === undefined || value <= ceiling;
}

// Milliseconds from asking for a new tab with the page to its first code: the page opened, its
// module started, the four answers of the worked example given and the code shown.
async function timeToFirstCode(browser) {
  const begin = performance.now();
  const page = await browser.newPage();
  await page.goto(pageUrl);
  await page.waitForSelector("html[data-ready=true]");
  await page.evaluate(() => {
    for (const [id, value] of [["encode-date", "12/25/93"], ["encode-start", "8:00 pm"],
                               ["encode-channel", "4"], ["encode-length", "60"]])
      document.getElementById(id).value = value;
    document.getElementById("encode").dispatchEvent(new Event("input"));
  });
  await page.waitForFunction(
    () => document.getElementById("encode-result").textContent === "PlusCode 2019");
  const elapsed = performance.now() - begin;
  await page.close();
  return elapsed;
}

// Milliseconds to open a new tab with a blank page from a file, the reference of the page's.
const blankUrl = (() => {
  const path = join(mkdtempSync(join(tmpdir(), "quorvex-web-")), "blank.html");
  writeFileSync(path, "<!DOCTYPE html><html lang=\"en\"><title>blank</title></html>\n");
  return pathToFileURL(path).href;
})();
async function timeToBlank(browser) {
  const begin = performance.now();
  const page = await browser.newPage();
  await page.goto(blankUrl);
  const elapsed = performance.now() - begin;
  await page.close();
  return elapsed;
}

// Milliseconds from pasting a week of rows into the page to its table of codes shown, every
// row with its code.
async function timeToWeek(browser, rows) {
  const page = await browser.newPage();
  await page.goto(pageUrl);
  await page.waitForSelector("html[data-ready=true]");
  const elapsed = await page.evaluate((count) => {
    const lines = ["date\tstart\tchannel\tminutes"];
    for (let i = 0; i < count; ++i)
      lines.push(`12/${20 + (i % 7)}/93\t${(i % 12) + 1}:${i % 2 ? "30" : "00"} pm\t${(i % 99) + 1}\t60`);
    const data = new DataTransfer();
    data.setData("text/plain", lines.join("\n"));
    const begin = performance.now();
    document.getElementById("week-rows").dispatchEvent(
      new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
    const shown = document.querySelectorAll("#week-table tbody tr").length;
    const took = performance.now() - begin;
    return shown === count ? took : Infinity;
  }, rows);
  await page.close();
  return elapsed;
}

function moduleNanosecondsPerEncode(q, encodes) {
  const channels = [...Array(64).keys()].map((i) => i + 1)
    .concat([0, -1, 65, 100, 101, 2 ** 31 - 1, -(2 ** 31)]);
  let count = 0;
  let sum = 0;
  const begin = process.hrtime.bigint();
  while (count < encodes)
    for (let start = 0; start < 1440; start += 30)
      for (let length = 30; length <= 300; length += 30)
        for (const channel of channels) {
          sum += q.encode({ year: 1993, month: 12, day: 25, start, length, channel }).code ?? 0;
          ++count;
        }
  const elapsed = Number(process.hrtime.bigint() - begin);
  return { nanoseconds: elapsed / count, sum };
}

const q = await import(moduleUrl);
const browser = await launchBrowser();
let met = true;
try {
  met = printFigure("page weight (index.html)", statSync(`${webFolder}/index.html`).size / 1000,
                      "KB", 150) && met;
  await timeToFirstCode(browser); // the first start of a browser's caches is not a user's
  const firstCode = [];
  const blank = [];
  for (let i = 0; i < rounds; ++i) {
    firstCode.push(await timeToFirstCode(browser));
    blank.push(await timeToBlank(browser));
  }
  met = printFigure("opening the page to its first code", median(firstCode), "ms", 200) && met;
  met = printFigure("the same against opening a blank page", median(firstCode) / median(blank),
                      "x", 2) && met;
  const week = [];
  for (let i = 0; i < rounds; ++i) week.push(await timeToWeek(browser, 1000));
  met = printFigure("a pasted week of 1,000 rows to every code shown", median(week), "ms", 100) && met;
} finally {
  await browser.close();
}
const ratios = [];
for (let i = 0; i < rounds; ++i) {
  const native = Number(execFileSync(referenceCodes, ["--time", "20"], { encoding: "utf8" })
    .split(" ")[0]);
  const module = moduleNanosecondsPerEncode(q, 20 * 48 * 10 * 71).nanoseconds;
  ratios.push(module / native);
}
printFigure("an encode in the module against the native library", median(ratios), "x");
process.exitCode = met ? 0 : 1;

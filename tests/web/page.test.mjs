// The page in headless Chromium, as a user meets it: fields found by their labels, answers
// typed at the keyboard, results read from the page's status regions, at two widths.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createRequire } from "node:module";
import { launchBrowser } from "./browser.mjs";
import { spawnSync } from "node:child_process";
import { encoderBinary, pageUrl, tableFixtures } from "./paths.mjs";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

// Opens the page at a width, and records every request that leaves it: anything but the page
// itself and the WebAssembly inside it.
async function openPage(width) {
  const page = await browser.newPage();
  const left = [];
  const errors = [];
  page.on("request", (request) => {
    const url = request.url();
    if (url !== pageUrl && !url.startsWith("data:")) left.push(url);
  });
  page.on("pageerror", (error) => errors.push(error.message));
  await page.setViewport({ width, height: 800 });
  await page.goto(pageUrl);
  await page.waitForSelector("html[data-ready=true]", { timeout: 10_000 });
  return { page, left, errors };
}

// The text box of a form that its label names.
async function fieldOf(page, form, label) {
  const box = await (await page.$(`#${form}`)).$(`::-p-aria([name="${label}"][role="textbox"])`);
  assert.ok(box, `the ${form} form has a field labelled ${label}`);
  return box;
}

// Types the answers into the labelled fields, replacing what they held, and reads what the
// page shows: the form's status and the refusal beside each field.
async function answer(page, form, answers) {
  for (const [label, text] of Object.entries(answers)) {
    const box = await fieldOf(page, form, label);
    await box.focus();
    await page.keyboard.down("Control");
    await page.keyboard.press("KeyA");
    await page.keyboard.up("Control");
    await page.keyboard.press("Backspace");
    await page.keyboard.type(text);
  }
  const status = await page.$eval(`#${form} [role="status"]`, (region) => region.textContent);
  const refusals = {};
  for (const label of Object.keys(answers)) {
    const box = await fieldOf(page, form, label);
    const refusal = await box.evaluate(
      (input) => document.getElementById(input.getAttribute("aria-describedby")).textContent);
    if (refusal) refusals[label] = refusal;
  }
  return { status, refusals };
}

// quorvex-encode on arguments and input, under a time limit and a limit on the files it writes.
function runEncoder(args, input = "") {
  return spawnSync("sh", ["-c", 'ulimit -f 131072 && exec "$0" "$@"', encoderBinary, ...args],
                   { input, timeout: 10_000 });
}

// axe-core's violations of its default rules on the page as it stands, injected as the page's
// own inline scripts are, which its Content-Security-Policy allows.
const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
async function violationsOf(page) {
  if (!(await page.evaluate(() => typeof window.axe !== "undefined")))
    await page.addScriptTag({ content: axeSource });
  return page.evaluate(async () =>
    (await window.axe.run(document)).violations.map((v) => `${v.id}: ${v.help}`));
}

const encodeCases = [
  { answers: { Date: "12/25/93", Start: "8:00 pm", Channel: "4", Length: "60" },
    status: "PlusCode 2019", refusals: {} },
  { answers: { Date: "1993-12-25", Start: "20:00", Channel: "4", Length: "1:00" },
    status: "PlusCode 2019", refusals: {} },
  { answers: { Date: "12/32/93", Start: "8:00 pm", Channel: "4", Length: "60" },
    status: "1 field to correct: Date", refusals: { Date: "day invalid" } },
  { answers: { Date: "12/25", Start: "8:00 pm", Channel: "4", Length: "60" },
    status: "1 field to correct: Date", refusals: { Date: "not a date (mm/dd/yy, mm/dd/yyyy or yyyy-mm-dd)" } },
  { answers: { Date: "12/25/93", Start: "8:00 xm", Channel: "4", Length: "60" },
    status: "1 field to correct: Start", refusals: { Start: "not a start (H:MM or H:MM:SS, or H:MM, H:MM:SS or H with am or pm)" } },
  { answers: { Date: "12/25/93", Start: "8:15 pm", Channel: "4", Length: "60" },
    status: "1 field to correct: Start", refusals: { Start: "start not on the half hour within the day" } },
  { answers: { Date: "12/25/93", Start: "8:00 pm", Channel: "0", Length: "60" },
    status: "1 field to correct: Channel", refusals: { Channel: "not a channel (a whole number of 1 or more)" } },
  { answers: { Date: "12/25/93", Start: "8:00 pm", Channel: "4", Length: "1h" },
    status: "1 field to correct: Length", refusals: { Length: "not a length (minutes, H:MM or H:MM:SS)" } },
  { answers: { Date: "12/25/93", Start: "8:00 pm", Channel: "4", Length: "330" },
    status: "1 field to correct: Length", refusals: { Length: "length not 30 to 300 minutes in steps of 30" } },
  { answers: { Date: "12/25/93", Start: "7:30 am", Channel: "49", Length: "300" },
    status: "No PlusCode: no code of 1 to 6 digits", refusals: {} },
  // Every refusal at once, each beside its field and each named in the status.
  { answers: { Date: "12/32/93", Start: "8:00 xm", Channel: "0", Length: "60" },
    status: "3 fields to correct: Date, Start, Channel",
    refusals: { Date: "day invalid",
                Start: "not a start (H:MM or H:MM:SS, or H:MM, H:MM:SS or H with am or pm)",
                Channel: "not a channel (a whole number of 1 or more)" } },
];

const decodeCases = [
  { answers: { Date: "12/25/93", Code: "2019", "Up to channel": "" },
    status: "Start 20:00 (8:00 p.m.), 60 min, channel 4 or 68", refusals: {} },
  // Above 100, a channel enters a code as itself: listed up to the channel asked for.
  { answers: { Date: "12/25/93", Code: "2019", "Up to channel": "200" },
    status: "Start 20:00 (8:00 p.m.), 60 min, channel 4, 68, 132 or 196", refusals: {} },
  { answers: { Date: "12/25/93", Code: "2019", "Up to channel": "99" },
    status: "1 field to correct: Up to channel",
    refusals: { "Up to channel": "not a channel from 100 to 10000" } },
  { answers: { Date: "12/25/93", Code: "2019", "Up to channel": "100" },
    status: "Start 20:00 (8:00 p.m.), 60 min, channel 4 or 68", refusals: {} },
  { answers: { Date: "02/29/1900", Code: "2019" },
    status: "1 field to correct: Date", refusals: { Date: "no February 29th in that year" } },
  { answers: { Date: "12/25/93", Code: "02019" },
    status: "1 field to correct: Code", refusals: { Code: "not a PlusCode (1 to 6 digits)" } },
];

for (const width of [1280, 360]) {
  test(`the page at ${width} pixels`, async () => {
    const { page, left, errors } = await openPage(width);
    assert.deepEqual(await violationsOf(page), [], "the empty page");
    for (const form of ["encode", "decode"])
      for (const { answers, status, refusals } of form === "encode" ? encodeCases : decodeCases) {
        assert.deepEqual(await answer(page, form, answers), { status, refusals },
                         `${form} ${JSON.stringify(answers)}`);
        assert.deepEqual(await violationsOf(page), [], `${form} ${JSON.stringify(answers)}`);
      }
    const overflow = await page.evaluate(
      () => document.documentElement.scrollWidth - document.documentElement.clientWidth);
    assert.equal(overflow, 0, "nothing is wider than the window");
    assert.deepEqual(errors, []);
    assert.deepEqual(left, [], "no request left the page");
    await page.close();
  });
}

test("the fields are reached in order by the Tab key alone", async () => {
  const { page } = await openPage(1280);
  // The channel map first, which applies to every form: its lines, then its Clear button.
  await page.keyboard.press("Tab");
  assert.equal(await page.evaluate(() => document.activeElement.id), "map-lines");
  await page.keyboard.press("Tab");
  assert.equal(await page.evaluate(() => document.activeElement.id), "map-clear");
  for (const text of ["12/25/93", "8:00 pm", "4", "60"]) {
    await page.keyboard.press("Tab");
    await page.keyboard.type(text);
  }
  assert.equal(await page.$eval("#encode [role=status]", (region) => region.textContent),
               "PlusCode 2019");
  await page.keyboard.press("Tab");
  await page.keyboard.type("12/25/93");
  await page.keyboard.press("Tab");
  await page.keyboard.type("2019");
  await page.keyboard.press("Tab");
  await page.keyboard.type("200");
  assert.match(await page.$eval("#decode [role=status]", (region) => region.textContent),
               /^Start 20:00.*132 or 196$/);
  // Then the week: its rows, its file, its buttons and its link, in that order.
  for (const id of ["week-rows", "week-file", "week-copy-codes", "week-copy-table", "week-download"]) {
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), id);
  }
  await page.close();
});

// A week as a spreadsheet copies it: tab-separated rows under a header, one with a start off
// the half hour and one with no channel. 20 rows, pasted through a real paste event.
function weekOf(rows) {
  const lines = ["Date\tStart time\tCh\tDuration\tTitle"];
  for (let i = 0; i < rows; ++i) {
    const day = 20 + (i % 7);
    const start = i === 3 ? "8:15 PM" : `${(i % 12) + 1}:${i % 2 ? "30" : "00"} PM`;
    const channel = i === 5 ? "" : String((i % 40) + 1);
    lines.push(`12/${day}/1993\t${start}\t${channel}\t${30 * ((i % 4) + 1)}\t"Show ${i}, part\t${i}"`);
  }
  return lines.join("\n") + "\n";
}

async function pasteInto(page, selector, text) {
  await page.$eval(selector, (box, pasted) => {
    const data = new DataTransfer();
    data.setData("text/plain", pasted);
    box.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true,
                                                    cancelable: true }));
  }, text);
}

// What a button puts on the clipboard, read in the copy event after the page has set it.
async function copiedBy(page, button) {
  await page.evaluate(() => {
    window.copied = undefined;
    window.addEventListener("copy", (event) => {
      window.copied = event.clipboardData.getData("text/plain");
    }, { once: true });
  });
  await page.click(button);
  return page.evaluate(() => window.copied);
}

for (const width of [1280, 360]) {
  test(`a week pasted at ${width} pixels gives the codes of quorvex-encode --table`, async () => {
    const { page, left, errors } = await openPage(width);
    const text = weekOf(20);
    await pasteInto(page, "#week-rows", text);
    const run = runEncoder(["--table", "--no-map"], text);
    assert.equal(run.status, 1, "two rows without a code");
    const tool = run.stdout.toString();
    const toolCodes = tool.split("\n").slice(1, -1).map((line) => {
      const cells = [];
      for (const match of line.matchAll(/("(?:[^"]|"")*"|[^\t]*)(\t|$)/g)) {
        cells.push(match[1]);
        if (match[2] === "") break;
      }
      return cells[cells.length - 2];
    });
    const copied = await copiedBy(page, "#week-copy-codes");
    assert.deepEqual(copied.trimEnd().split("\n"), toolCodes);
    assert.equal(toolCodes.filter((code) => code === "").length, 2, "two rows have no code");
    assert.equal(await page.$eval("#week [role=status]", (region) => region.textContent),
                 "18 of 20 rows got a code");
    assert.equal(await page.$$eval("#week-table tbody tr", (rows) => rows.length), 20);
    // The whole table back, tab-separated, and as CSV for Excel.
    const table = await copiedBy(page, "#week-copy-table");
    assert.match(table, /^Date\tStart time\tCh\tDuration\tTitle\tCode\tNote\n/);
    assert.match(table, /"Show 0, part\t0"\t\d+\t\n/);
    const href = await page.$eval("#week-download", (link) => link.href);
    const csv = decodeURIComponent(href.slice("data:text/csv;charset=utf-8,".length));
    assert.ok(csv.startsWith("\ufeffDate,Start time,Ch,Duration,Title,Code,Note\r\n"));
    assert.equal(csv.split("\r\n").length, 22);
    assert.ok(csv.includes('"Show 0, part\t0"'));
    assert.deepEqual(await violationsOf(page), [], "the week's table");
    assert.deepEqual(errors, []);
    assert.deepEqual(left, [], "no request left the page");
    await page.close();
  });
}

test("a week without a header takes date, start, channel, length and title", async () => {
  const { page } = await openPage(1280);
  await pasteInto(page, "#week-rows", "12/25/93,8:00 pm,4,60,Carol\r\n12/25/93,8:00 pm,0,60\r\n");
  assert.equal(await copiedBy(page, "#week-copy-codes"), "2019\n\n");
  assert.equal(await page.$eval("#week-table tbody tr:nth-child(2) td:last-child",
                                (cell) => cell.textContent),
               "Channel: not a channel (a whole number of 1 or more)");
  await page.close();
});

// A CSV file as Excel saves it (a byte-order mark, CR LF, a line break inside a quoted title,
// empty rows), opened through the file field: the codes of quorvex-encode --csv on that file.
test("a CSV file opened gives the codes of quorvex-encode --csv", async () => {
  const { page, left } = await openPage(1280);
  const file = `${tableFixtures}/excel-utf8.csv`;
  const chooser = await page.$("#week-file");
  await chooser.uploadFile(file);
  await page.waitForFunction(() => document.querySelectorAll("#week-table tbody tr").length > 0);
  const run = runEncoder(["--csv", "--no-map", file]);
  const toolCodes = [...run.stdout.toString().matchAll(/,(\d*),\r\n/g)].map((match) => match[1]);
  // Excel's empty rows stay, with no code, so that the codes line up with the sheet's rows.
  assert.equal(toolCodes.length, 5);
  assert.deepEqual((await copiedBy(page, "#week-copy-codes")).split("\n"), [...toolCodes, ""]);
  assert.equal(await page.$eval("#week [role=status]", (region) => region.textContent),
               "3 of 3 rows got a code");
  assert.deepEqual(await violationsOf(page), [], "a file's table");
  assert.deepEqual(left, [], "no request left the page: the file is read in it");
  await page.close();
});

// A map applies to every form, as the tools apply it, is kept across a reload until cleared,
// and a bad line is refused with the tools' message, naming the line.
test("a channel map applies to every form and is kept", async () => {
  const { page, left } = await openPage(1280);
  const map = "4 12\n";
  await (await page.$("#map-lines")).type(map);
  assert.equal(await page.$eval("#map [role=status]", (region) => region.textContent),
               "A channel map is in use: 1 channel of 1 to 100 turned");
  const encoded = await answer(page, "encode",
                               { Date: "12/25/93", Start: "8:00 pm", Channel: "4", Length: "60" });
  const folder = mkdtempSync(join(tmpdir(), "quorvex-page-"));
  writeFileSync(join(folder, "map"), map);
  const tool = runEncoder(["--map", join(folder, "map"), "12/25/93", "8:00pm", "4", "60"]);
  assert.equal(encoded.status, `PlusCode ${tool.stdout.toString().trim().split(/ +/).pop()}`);
  assert.notEqual(encoded.status, "PlusCode 2019", "channel 4 enters the code as 12");
  const decoded = await answer(page, "decode", { Date: "12/25/93", Code: "2019" });
  assert.equal(decoded.status, "Start 20:00 (8:00 p.m.), 60 min, channel 68");
  const rows = "date\tstart\tchannel\tminutes\n12/25/93\t8:00 pm\t4\t60\n12/25/93\t8:00 pm\t5\t60\n";
  await pasteInto(page, "#week-rows", rows);
  const table = runEncoder(["--table", "--map", join(folder, "map")], rows);
  const toolCodes = table.stdout.toString().split("\n").slice(1, -1).map((line) => line.split("\t")[4]);
  assert.deepEqual((await copiedBy(page, "#week-copy-codes")).trimEnd().split("\n"), toolCodes);
  assert.deepEqual(await violationsOf(page), [], "with a map");
  // Kept across a reload, then cleared.
  await page.reload();
  await page.waitForSelector("html[data-ready=true]");
  assert.equal(await page.$eval("#map-lines", (box) => box.value), map);
  assert.match(await page.$eval("#map [role=status]", (region) => region.textContent), /in use/);
  await page.click("#map-clear");
  await page.reload();
  await page.waitForSelector("html[data-ready=true]");
  assert.equal(await page.$eval("#map-lines", (box) => box.value), "");
  // A bad line: the tools' message, and no map in use.
  await (await page.$("#map-lines")).type("4 12\n5 x\n");
  assert.equal(await page.$eval("#map-lines-refusal", (span) => span.textContent),
               "line 2: malformed number");
  assert.equal(await page.$eval("#map [role=status]", (region) => region.textContent),
               "The channel map is refused (line 2: malformed number): no map is in use");
  assert.deepEqual(await violationsOf(page), [], "with a refused map");
  // A refused map is kept as it was typed, and opens refused again.
  await page.reload();
  await page.waitForSelector("html[data-ready=true]");
  assert.equal(await page.$eval("#map-lines", (box) => box.value), "4 12\n5 x\n");
  assert.match(await page.$eval("#map [role=status]", (region) => region.textContent), /refused/);
  await page.click("#map-clear");
  assert.deepEqual(left, [], "no request left the page");
  await page.close();
});

// Drops a file of bytes on the rows, as a user drops one from a folder.
async function dropFile(page, name, bytes) {
  await page.$eval("#week-rows", (box, fileName, content) => {
    const data = new DataTransfer();
    data.items.add(new File([new Uint8Array(content)], fileName));
    box.dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
  }, name, [...bytes]);
}

// Files as spreadsheets save them, dropped on the rows: UTF-8 CSV with its byte-order mark,
// Excel's "Unicode Text" (UTF-16 with its mark, tabs), and a workbook, which is no text.
test("files dropped on the rows are read in the page", async () => {
  const { page, left } = await openPage(1280);
  const rows = "date\tstart\tchannel\tminutes\r\n12/25/93\t8:00 pm\t4\t60\r\n\t\t\t\r\n" +
               "12/25/93\t8:00 pm\t4\t60\r\n";
  const utf16 = Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(rows, "utf16le")]);
  for (const [name, bytes] of [["week.csv", Buffer.from(`\ufeff${rows.replaceAll("\t", ",")}`)],
                               ["week.txt", utf16]]) {
    await dropFile(page, name, bytes);
    await page.waitForFunction(() => document.querySelectorAll("#week-table tbody tr").length === 3);
    assert.equal(await copiedBy(page, "#week-copy-codes"), "2019\n\n2019\n", name);
    assert.equal(await page.$eval("#week [role=status]", (region) => region.textContent),
                 "2 of 2 rows got a code", name);
  }
  await dropFile(page, "week.xlsx", Buffer.from([0x50, 0x4b, 0x03, 0x04, 0x14, 0x00, 0x06, 0x00]));
  await page.waitForFunction(() => document.getElementById("week-table").hidden);
  assert.equal(await page.$eval("#week [role=status]", (region) => region.textContent),
               "week.xlsx is a workbook (.xlsx or .ods), not text: save it as CSV, or as Text " +
               "(tab delimited)");
  assert.deepEqual(left, [], "nothing is uploaded");
  await page.close();
});

// The WebAssembly module against the native library, and its checks of JavaScript values.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";
import { moduleUrl, referenceCodes, webFolder } from "./paths.mjs";

const q = await import(moduleUrl);

const christmas = { year: 1993, month: 12, day: 25 };
const worked = { ...christmas, start: 20 * 60, length: 60, channel: 4 };

test("every recording of the dates gives the native library's code, and decodes back", () => {
  const dates = ["2000-02-29", "1999-12-31", "2000-01-01", "1993-12-25", "2068-12-31", "1969-01-01"];
  const lines = execFileSync(referenceCodes, dates, { encoding: "utf8", maxBuffer: 1 << 28,
                                                     timeout: 60_000 })
    .trimEnd().split("\n");
  assert.equal(lines.length, dates.length * 48 * 10 * 71);
  let coded = 0;
  for (const line of lines) {
    const [year, month, day, start, length, channel, expected] =
      line.split(" ").map((word, i) => (i < 6 ? Number(word) : word));
    const recording = { year, month, day, start, length, channel };
    const encoded = q.encode(recording);
    if (/^\d+$/.test(expected)) {
      assert.deepEqual(encoded, { code: Number(expected) }, line);
      const decoded = q.decode(encoded.code, { year, month, day });
      const channelIndex = (((channel - 1) % 64) + 64) % 64;
      assert.deepEqual(decoded, { start, length, channelIndex }, line);
      ++coded;
    } else {
      assert.equal(encoded.error, expected, line);
    }
  }
  assert.ok(coded > 0.99 * lines.length, "nearly every recording has a code");
});

test("the worked example, and refusals on both sides of each limit", () => {
  assert.deepEqual(q.encode(worked), { code: 2019 });
  const cases = [
    [{ year: 1 }, "None"], [{ year: 0 }, "InvalidDate"], [{ year: 9999 }, "None"],
    [{ year: 10000 }, "InvalidDate"], [{ month: 0 }, "InvalidDate"], [{ month: 1 }, "None"],
    [{ month: 13 }, "InvalidDate"], [{ day: 31 }, "None"], [{ day: 32 }, "InvalidDate"],
    [{ day: 0 }, "InvalidDate"],
    [{ year: 1900, month: 2, day: 29 }, "InvalidDate"], [{ year: 2000, month: 2, day: 29 }, "None"],
    [{ start: 0 }, "None"], [{ start: -30 }, "InvalidStart"], [{ start: 1410 }, "None"],
    [{ start: 1440 }, "InvalidStart"], [{ start: 1215 }, "InvalidStart"],
    [{ length: 30 }, "None"], [{ length: 0 }, "InvalidLength"], [{ length: 300 }, "None"],
    [{ length: 330 }, "InvalidLength"], [{ length: 45 }, "InvalidLength"],
    [{ channel: 2 ** 31 - 1 }, "None"], [{ channel: 2 ** 31 }, "InvalidChannel"],
    [{ channel: -(2 ** 31) }, "None"], [{ channel: -(2 ** 31) - 1 }, "InvalidChannel"],
    [{ length: 300, start: 0, channel: 49 }, "NoCode"],
  ];
  for (const [change, expected] of cases) {
    const result = q.encode({ ...worked, ...change });
    assert.equal(result.error ?? "None", expected, JSON.stringify(change));
    if (result.error) assert.equal(result.text, q.errorText(expected));
  }
});

test("a value that is not a whole number of 32 bits is refused as its field's error", () => {
  const notWhole = [1.5, NaN, Infinity, "4", 2 ** 31, null, undefined, 4n, [4], true];
  const fieldErrors = { year: "InvalidDate", month: "InvalidDate", day: "InvalidDate",
                        start: "InvalidStart", length: "InvalidLength", channel: "InvalidChannel" };
  for (const [name, error] of Object.entries(fieldErrors))
    for (const value of notWhole)
      assert.equal(q.encode({ ...worked, [name]: value }).error, error, `${name}: ${String(value)}`);
  for (const value of [undefined, null, "x", 4])
    assert.equal(q.encode(value).error, "InvalidDate", String(value));
  for (const value of notWhole)
    assert.equal(q.decode(value, christmas).error, "CodeOutOfRange", String(value));
  assert.equal(q.decode(2019, { ...christmas, day: 1.5 }).error, "InvalidDate");
  assert.equal(q.decode(2019, undefined).error, "InvalidDate");
});

test("decode on both sides of its limits", () => {
  assert.deepEqual(q.decode(2019, christmas), { start: 1200, length: 60, channelIndex: 3 });
  for (const [code, date, expected] of [
    [0, christmas, "CodeOutOfRange"], [1_000_000, christmas, "CodeOutOfRange"],
    [2019, { year: 1993, month: 2, day: 29 }, "InvalidDate"],
  ])
    assert.equal(q.decode(code, date).error, expected, `${code}`);
  const found = [1, 999_999].map((code) => q.decode(code, christmas));
  for (const result of found)
    assert.ok(result.error === undefined || result.error === "NoRecording", JSON.stringify(result));
});

test("the calendar check and the error texts", () => {
  assert.equal(q.findDateFault(christmas), null);
  assert.equal(q.isValidDate({ year: 2100, month: 2, day: 29 }), false);
  assert.deepEqual(q.findDateFault({ year: 2100, month: 2, day: 29 }),
                   { error: "NoFebruary29", text: "no February 29th in that year" });
  assert.equal(q.findDateFault({ year: 0, month: 13, day: 40 }).error, "MonthInvalid");
  assert.equal(q.findDateFault({ year: 1993, month: 12, day: NaN }).error, "DayInvalid");
  assert.equal(q.findDateFault({ year: "1993", month: 12, day: 25 }).error, "YearInvalid");
  assert.equal(q.errorText("None"), "");
  assert.equal(q.errorText("NoCode"), "no code of 1 to 6 digits");
  assert.equal(q.errorText("NoRecording"), "no recording on that date has this code");
  assert.equal(q.errorText("no such error"), "unknown error");
});

test("the channels of an index, counted past what is asked for", () => {
  assert.deepEqual(q.channelsOfIndex(3, 100), { count: 2, channels: [4, 68] });
  assert.deepEqual(q.channelsOfIndex(63, 64), { count: 1, channels: [64] });
  assert.deepEqual(q.channelsOfIndex(63, 63), { count: 0, channels: [] });
  assert.deepEqual(q.channelsOfIndex(0, 1000, 2), { count: 16, channels: [1, 65] });
  for (const [index, limit] of [[-1, 100], [64, 100], [1.5, 100], [3, "100"]])
    assert.deepEqual(q.channelsOfIndex(index, limit), { count: 0, channels: [] }, `${index}`);
  assert.equal(q.channelsOfIndex(0, 2 ** 31 - 1).count, 33_554_432);
  assert.deepEqual(q.channelsOfIndex(3, 100, 0), { count: 2, channels: [] });
  assert.equal(q.channelsOfIndex(3, 10_000, 4096).channels.length, 157);
  for (const maxCount of [5000, 4097, -1, 1.5, NaN, "8", 2 ** 53, null])
    assert.throws(() => q.channelsOfIndex(3, 100, maxCount), RangeError, `${maxCount}`);
});

test("the fields as the tools read them", () => {
  const cases = [
    [q.parseDate, "12/25/93", { date: christmas }],
    [q.parseDate, " 1993-12-25 ", { date: christmas }],
    [q.parseDate, "12/25/1993", { date: christmas }],
    [q.parseDate, "02/29/1900", "NoFebruary29"],
    [q.parseDate, "13/25/93", "MonthInvalid"],
    [q.parseDate, "12/25/93\u0000", "NotADate"],
    [q.parseDate, "12.25.93", "NotADate"],
    [q.parseDate, `12/25/${"9".repeat(100)}`, "NotADate"],
    [q.parseDate, 19931225, "NotADate"],
    [q.parseStart, "8:00 pm", { minutes: 1200 }],
    [q.parseStart, "20:00", { minutes: 1200 }],
    [q.parseStart, "8pm", { minutes: 1200 }],
    [q.parseStart, "12:00 a.m.", { minutes: 0 }],
    [q.parseStart, "24:00", "NotAStart"],
    [q.parseStart, "13:00 pm", "NotAStart"],
    [q.parseStart, "08:00:00 PM", { minutes: 1200 }],
    [q.parseStart, "20:00:30", "NotAStart"], // the page's minutes hold no seconds
    [q.parseLength, "90", { minutes: 90 }],
    [q.parseLength, "1:30", { minutes: 90 }],
    [q.parseLength, "1:60", "NotALength"],
    [q.parseLength, "1h", "NotALength"],
    [q.parseLength, "1:30:00", { minutes: 90 }],
    [q.parseLength, "1:30:01", "NotALength"],
    [q.parseChannel, "4", { channel: 4 }],
    [q.parseChannel, "101", { channel: 101 }],
    [q.parseChannel, "1000000000", { channel: 1_000_000_000 }],
    [q.parseChannel, "2147483647", { channel: 2_147_483_647 }],
    [q.parseChannel, "2147483648", "NotAChannel"],
    [q.parseChannel, "0", "NotAChannel"],
    [q.parseChannel, "-4", "NotAChannel"],
    [q.parseCode, "2019", { code: 2019 }],
    [q.parseCode, "999999", { code: 999_999 }],
    [q.parseCode, "1000000", "NotAPlusCode"],
    [q.parseCode, "02019", "NotAPlusCode"],
    // Blanks are spaces and tabs, as the tools read them; other spaces of Unicode are no blanks.
    [q.parseCode, " \t2019\t ", { code: 2019 }],
    [q.parseCode, "\u00a02019", "NotAPlusCode"],
    [q.parseCode, "\ufeff2019", "NotAPlusCode"],
    [q.parseChannel, "\u20284", "NotAChannel"],
    [q.parseChannel, "4\n", "NotAChannel"],
  ];
  for (const [parse, text, expected] of cases) {
    const result = parse(text);
    if (typeof expected === "string") {
      assert.equal(result.error, expected, `${parse.name}(${JSON.stringify(text)})`);
      assert.equal(result.text, q.errorText(expected));
    } else {
      assert.deepEqual(result, expected, `${parse.name}(${JSON.stringify(text)})`);
    }
  }
});

test("npm pack's tarball installs, and its import is ready at once", () => {
  const folder = mkdtempSync(join(tmpdir(), "quorvex-package-"));
  try {
    const npm = (...args) => execFileSync("npm", [...args, "--no-audit", "--no-fund"],
                                          { cwd: folder, encoding: "utf8", timeout: 60_000 });
    const tarball = npm("pack", webFolder, "--pack-destination", folder).trim().split("\n").pop();
    writeFileSync(join(folder, "package.json"), JSON.stringify({ name: "guide", private: true }));
    npm("install", "--offline", join(folder, tarball));
    const script = 'import { encode, decode } from "quorvex"; ' +
      "const { code } = encode({ year: 1993, month: 12, day: 25, start: 1200, length: 60, channel: 4 }); " +
      "console.log(code, decode(code, { year: 1993, month: 12, day: 25 }).start);";
    const output = execFileSync("node", ["--input-type=module", "-e", script],
                                { cwd: folder, encoding: "utf8", timeout: 60_000 });
    assert.equal(output, "2019 1200\n");
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

test("a channel map read as quorvex reads CHANNEL.MAP, refused as the tools refuse it", () => {
  const map = q.readChannelMap("\ufeff4 12\n5, 7 101 3\n");
  assert.equal(map.map[3], 12);
  assert.equal(map.map[4], 7);
  assert.equal(map.map[100 - 1], 100, "an entry outside 1 to 100 is passed over");
  assert.deepEqual(q.readChannelMap(""), { map: [...Array(100).keys()].map((i) => i + 1) });
  for (const [text, message] of [["4 12\n5 x\n", "line 2: malformed number"],
                                 ["1 99999999999\n", "line 1: number out of range"],
                                 ["0*4\n", "line 1: repeat count below 1"],
                                 ["'4' 5\n", "line 1: text where a number belongs"]])
    assert.deepEqual(q.readChannelMap(text), { error: "ChannelMapLine", line: Number(message[5]),
                                               text: message }, text);
  assert.equal(q.mappedChannel(map.map, 4), 12);
  assert.equal(q.mappedChannel(map.map, 101), 101);
  assert.equal(q.mappedChannel(undefined, 4), 4);
  assert.deepEqual(q.answersOfIndex(map.map, 3, 200), [68, 132, 196]);
  assert.deepEqual(q.answersOfIndex(undefined, 3), [4, 68]);
});

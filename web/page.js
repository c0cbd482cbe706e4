// The page's own script. It is written into the same module script as quorvex.mjs, after it,
// so the module's functions (encode, decode, parseDate, ...) are in scope here.

const field = (id) => document.getElementById(id);

// text without the blanks around it: spaces and tabs, as the tools drop them.
const withoutBlanks = (text) => text.replace(/^[ \t]+|[ \t]+$/g, "");

// Shows a field's refusal beside it, or clears it; gives back whether the field was read.
function showField(id, parsed) {
  const input = field(id);
  const refusal = field(`${id}-refusal`);
  const given = withoutBlanks(input.value) !== "";
  const refused = given && parsed.error !== undefined;
  refusal.textContent = refused ? parsed.text : "";
  input.setAttribute("aria-invalid", refused ? "true" : "false");
  return given && parsed.error === undefined;
}

// 20:00 as "20:00 (8:00 p.m.)".
function clockText(minutes) {
  const hours = Math.floor(minutes / 60);
  const clock = `${String(hours).padStart(2, "0")}:${String(minutes % 60).padStart(2, "0")}`;
  const twelve = `${hours % 12 === 0 ? 12 : hours % 12}:${String(minutes % 60).padStart(2, "0")}`;
  return `${clock} (${twelve} ${hours < 12 ? "a.m." : "p.m."})`;
}

// "4 or 68", "1, 65 or 129".
function listText(numbers) {
  if (numbers.length < 2) return numbers.join("");
  return `${numbers.slice(0, -1).join(", ")} or ${numbers[numbers.length - 1]}`;
}

// The form's status when fields are refused: each of them named, so that a reader of the
// status region hears every refusal at once.
function refusedText(names) {
  return `${names.length} ${names.length === 1 ? "field" : "fields"} to correct: ${names.join(", ")}`;
}

// The names of the fields, by label, whose refusal shows beside them.
function refusedNames(ids) {
  return ids.filter((id) => field(`${id}-refusal`).textContent !== "")
            .map((id) => document.querySelector(`label[for="${id}"]`).textContent);
}

// The highest channel that the decode form lists: 100 unless raised, at most 10000.
function parseUpTo(text) {
  if (withoutBlanks(text) === "") return { channel: 100 };
  const parsed = parseChannel(text);
  if (parsed.error || parsed.channel < 100 || parsed.channel > 10000)
    return { error: "UpTo", text: "not a channel from 100 to 10000" };
  return parsed;
}

// ---- The channel map ----------------------------------------------------------------------

const mapKey = "quorvex.channelMap";
let channelMap; // the entries of the map in use, or none

// The browser's storage, where the page may have none (a private window, a locked profile).
const storage = (() => {
  try {
    return window.localStorage;
  } catch {
    return undefined;
  }
})();

function showMap() {
  const text = field("map-lines").value;
  const refusal = field("map-lines-refusal");
  const result = field("map-result");
  channelMap = undefined;
  refusal.textContent = "";
  field("map-lines").setAttribute("aria-invalid", "false");
  // What was typed is kept, refused or not, so that the page opens again as it was left.
  if (text.trim() === "") {
    storage?.removeItem(mapKey);
    result.textContent = "No channel map: every channel stands for itself";
  } else {
    storage?.setItem(mapKey, text);
    const read = readChannelMap(text);
    if (read.error) {
      refusal.textContent = read.text;
      field("map-lines").setAttribute("aria-invalid", "true");
      result.textContent = `The channel map is refused (${read.text}): no map is in use`;
    } else {
      channelMap = read.map;
      const turned = channelMap.filter((entry, i) => entry !== i + 1).length;
      const channels = turned === 1 ? "channel" : "channels";
      result.textContent = `A channel map is in use: ${turned} ${channels} of 1 to 100 turned`;
    }
  }
  showEncode();
  showDecode();
  showWeek();
}

function showEncode() {
  const date = parseDate(field("encode-date").value);
  const start = parseStart(field("encode-start").value);
  const channel = parseChannel(field("encode-channel").value);
  const length = parseLength(field("encode-length").value);
  const read = [
    showField("encode-date", date),
    showField("encode-start", start),
    showField("encode-channel", channel),
    showField("encode-length", length),
  ];
  const result = field("encode-result");
  if (!read.every(Boolean)) {
    const refused = refusedNames(["encode-date", "encode-start", "encode-channel", "encode-length"]);
    result.textContent = refused.length > 0 ? refusedText(refused) : "";
    return;
  }
  const encoded = encode({ ...date.date, start: start.minutes, length: length.minutes,
                           channel: mappedChannel(channelMap, channel.channel) });
  if (encoded.error === "InvalidStart") {
    showField("encode-start", encoded);
    result.textContent = refusedText(["Start"]);
  } else if (encoded.error === "InvalidLength") {
    showField("encode-length", encoded);
    result.textContent = refusedText(["Length"]);
  } else {
    result.textContent = encoded.error ? `No PlusCode: ${encoded.text}` : `PlusCode ${encoded.code}`;
  }
}

function showDecode() {
  const date = parseDate(field("decode-date").value);
  const code = parseCode(field("decode-code").value);
  const upTo = parseUpTo(field("decode-up-to").value);
  const read = [showField("decode-date", date), showField("decode-code", code)];
  showField("decode-up-to", upTo);
  const result = field("decode-result");
  const refused = refusedNames(["decode-date", "decode-code", "decode-up-to"]);
  if (refused.length > 0 || !read.every(Boolean)) {
    result.textContent = refused.length > 0 ? refusedText(refused) : "";
    return;
  }
  const decoded = decode(code.code, date.date);
  if (decoded.error) {
    result.textContent = `No recording: ${decoded.text}`;
    return;
  }
  const channels = answersOfIndex(channelMap, decoded.channelIndex, upTo.channel);
  result.textContent = `Start ${clockText(decoded.start)}, ${decoded.length} min, ` +
                       `channel ${channels.length > 0 ? listText(channels) : "none"}`;
}

// ---- A week at once ----------------------------------------------------------------------

// The rows of a table as a spreadsheet copies (tab-separated) or saves (comma-separated) it,
// RFC 4180: quoted cells may hold delimiters, quotes doubled and line breaks.
function tableRows(text) {
  const firstLine = text.slice(0, text.search(/\r?\n|$/));
  const delimiter = firstLine.includes("\t") ? "\t" : ",";
  const rows = [];
  let row = [];
  let cell = "";
  let quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') {
        cell += '"';
        ++i;
      } else if (c === '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c === '"' && cell === "") {
      quoted = true;
    } else if (c === delimiter) {
      row.push(cell);
      cell = "";
    } else if (c === "\n" || c === "\r") {
      if (c === "\r" && text[i + 1] === "\n") ++i;
      row.push(cell);
      rows.push(row);
      row = [];
      cell = "";
    } else {
      cell += c;
    }
  }
  if (cell !== "" || row.length > 0) {
    row.push(cell);
    rows.push(row);
  }
  return rows;
}

// The names of the columns read, with the other names that quorvex-encode --table takes.
const weekColumns = [["date"], ["start", "time", "start time"], ["channel", "ch"],
                     ["minutes", "length", "duration"]];

// Where each read column stands: the header's names, or, without a header, in the order date,
// start, channel, length.
function columnsOf(first) {
  const names = first.map((cell) => withoutBlanks(cell).toLowerCase());
  const places = weekColumns.map((others) => names.findIndex((name) => others.includes(name)));
  return places.every((place) => place >= 0) ? { places, header: true }
                                             : { places: [0, 1, 2, 3], header: false };
}

// The code of one row, or why it has none.
function codeOfRow(cells, places) {
  const [date, start, channel, length] = places.map((place) => cells[place] ?? "");
  const read = [["Date", parseDate(date)], ["Start", parseStart(start)],
                ["Channel", parseChannel(channel)], ["Length", parseLength(length)]];
  const refused = read.find(([, parsed]) => parsed.error !== undefined);
  if (refused) return { code: "", note: `${refused[0]}: ${refused[1].text}` };
  const [d, s, c, l] = read.map(([, parsed]) => parsed);
  const encoded = encode({ ...d.date, start: s.minutes, length: l.minutes,
                           channel: mappedChannel(channelMap, c.channel) });
  return encoded.error ? { code: "", note: encoded.text } : { code: String(encoded.code), note: "" };
}

// The week as read: its header (named or given), and each row with its code and note. A row
// of empty cells stays, with neither, so that the codes copied back line up with the sheet's
// rows.
function readWeek(text) {
  const rows = tableRows(text);
  if (rows.length === 0) return { header: [], rows: [] };
  const { places, header } = columnsOf(rows[0]);
  const body = header ? rows.slice(1) : rows;
  const names = header ? rows[0] : ["Date", "Start", "Channel", "Length", "Title"];
  return {
    header: [...names, "Code", "Note"],
    rows: body.map((cells) => {
      const blank = cells.every((cell) => withoutBlanks(cell) === "");
      return { cells, blank, ...(blank ? { code: "", note: "" } : codeOfRow(cells, places)) };
    }),
  };
}

// A CSV of the table, RFC 4180: CR LF, quotes where a cell needs them, and a byte-order mark
// for Excel.
function csvOf(week) {
  const quote = (cell) => (/[",\r\n]/.test(cell) ? `"${cell.replace(/"/g, '""')}"` : cell);
  const lines = [week.header, ...week.rows.map((row) => [...row.cells, row.code, row.note])];
  return `\ufeff${lines.map((cells) => cells.map(quote).join(",")).join("\r\n")}\r\n`;
}

// Tab-separated, as a spreadsheet pastes it.
function tsvOf(week) {
  const quote = (cell) => (/["\t\r\n]/.test(cell) ? `"${cell.replace(/"/g, '""')}"` : cell);
  const lines = [week.header, ...week.rows.map((row) => [...row.cells, row.code, row.note])];
  return lines.map((cells) => cells.map(quote).join("\t")).join("\n") + "\n";
}

let week = { header: [], rows: [] };

function showWeek() {
  week = readWeek(field("week-rows").value);
  const table = field("week-table");
  const head = table.tHead;
  const body = table.tBodies[0];
  head.replaceChildren();
  body.replaceChildren();
  table.hidden = week.rows.length === 0;
  if (!table.hidden) {
    const width = Math.max(week.header.length - 2, ...week.rows.map((row) => row.cells.length));
    const headRow = head.insertRow();
    for (let i = 0; i < width + 2; ++i) {
      const th = document.createElement("th");
      th.scope = "col";
      th.textContent = i < width ? (week.header[i] ?? "") : ["Code", "Note"][i - width];
      headRow.append(th);
    }
    for (const row of week.rows) {
      const tr = body.insertRow();
      for (let i = 0; i < width; ++i) tr.insertCell().textContent = row.cells[i] ?? "";
      tr.insertCell().textContent = row.code;
      tr.insertCell().textContent = row.note;
    }
  }
  const coded = week.rows.filter((row) => row.code !== "").length;
  const records = week.rows.filter((row) => !row.blank).length;
  field("week-result").textContent = records === 0 ? ""
    : `${coded} of ${records} ${records === 1 ? "row" : "rows"} got a code`;
  field("week-download").href = `data:text/csv;charset=utf-8,${encodeURIComponent(csvOf(week))}`;
}

// Puts text on the clipboard through the copy event, which a button's click may start.
function copyText(text) {
  const onCopy = (event) => {
    event.clipboardData.setData("text/plain", text);
    event.preventDefault();
  };
  document.addEventListener("copy", onCopy, { once: true });
  document.execCommand("copy");
}

field("week-rows").addEventListener("input", showWeek);
field("week-rows").addEventListener("paste", (event) => {
  // The pasted rows replace what the field held: a week is pasted whole.
  const text = event.clipboardData?.getData("text/plain");
  if (text === undefined) return;
  event.preventDefault();
  field("week-rows").value = text;
  showWeek();
});
// The text of a file as spreadsheets save tables: UTF-8 (its byte-order mark dropped), or
// UTF-16 with its mark, as Excel saves "Unicode Text"; or nothing for a workbook (a zip
// archive, .xlsx or .ods), which is no text.
function textOfFile(bytes) {
  const starts = (...head) => head.every((byte, i) => bytes[i] === byte);
  if (starts(0x50, 0x4b, 0x03, 0x04)) return undefined;
  const encoding = starts(0xff, 0xfe) ? "utf-16le" : starts(0xfe, 0xff) ? "utf-16be" : "utf-8";
  return new TextDecoder(encoding).decode(bytes); // its mark dropped
}

// A file opened or dropped on the field is read here; nothing is uploaded.
async function openWeekFile(file) {
  if (!file) return;
  const text = textOfFile(new Uint8Array(await file.arrayBuffer()));
  if (text === undefined) {
    field("week-rows").value = "";
    showWeek();
    field("week-result").textContent = `${file.name} is a workbook (.xlsx or .ods), not text: ` +
                                       "save it as CSV, or as Text (tab delimited)";
    return;
  }
  field("week-rows").value = text;
  showWeek();
}
field("week-file").addEventListener("change", () => openWeekFile(field("week-file").files[0]));
field("week-rows").addEventListener("dragover", (event) => event.preventDefault());
field("week-rows").addEventListener("drop", (event) => {
  if (event.dataTransfer?.files.length > 0) {
    event.preventDefault();
    openWeekFile(event.dataTransfer.files[0]);
  }
});
field("week-copy-codes").addEventListener("click", () =>
  copyText(week.rows.map((row) => row.code).join("\n") + "\n"));
field("week-copy-table").addEventListener("click", () => copyText(tsvOf(week)));
field("week").addEventListener("submit", (event) => event.preventDefault());

for (const [form, show] of [["encode", showEncode], ["decode", showDecode]]) {
  field(form).addEventListener("input", show);
  field(form).addEventListener("submit", (event) => event.preventDefault());
}
field("map-lines").addEventListener("input", showMap);
field("map").addEventListener("submit", (event) => event.preventDefault());
field("map-clear").addEventListener("click", () => {
  field("map-lines").value = "";
  showMap();
});
field("map-lines").value = storage?.getItem(mapKey) ?? "";
showMap();
document.documentElement.dataset.ready = "true";

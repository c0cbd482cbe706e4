// The page's own script. It is written into the same module script as quorvex.mjs, after it,
// so the module's functions (encode, decode, parseDate, ...) are in scope here.

const field = (id) => document.getElementById(id);

// Shows a field's refusal beside it, or clears it; gives back whether the field was read.
function showField(id, parsed) {
  const input = field(id);
  const refusal = field(`${id}-refusal`);
  const refused = input.value.trim() !== "" && parsed.error !== undefined;
  refusal.textContent = refused ? parsed.text : "";
  input.setAttribute("aria-invalid", refused ? "true" : "false");
  return input.value.trim() !== "" && parsed.error === undefined;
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
  if (text.replace(/^[ \t]+|[ \t]+$/g, "") === "") return { channel: 100 };
  const parsed = parseChannel(text);
  if (parsed.error || parsed.channel < 100 || parsed.channel > 10000)
    return { error: "UpTo", text: "not a channel from 100 to 10000" };
  return parsed;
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
                           channel: channel.channel });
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
  const channels = channelsOfIndex(decoded.channelIndex, upTo.channel, 4096).channels;
  result.textContent = `Start ${clockText(decoded.start)}, ${decoded.length} min, ` +
                       `channel ${listText(channels)}`;
}

for (const [form, show] of [["encode", showEncode], ["decode", showDecode]]) {
  field(form).addEventListener("input", show);
  field(form).addEventListener("submit", (event) => event.preventDefault());
  show();
}
document.documentElement.dataset.ready = "true";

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
    result.textContent = "";
    return;
  }
  const encoded = encode({ ...date.date, start: start.minutes, length: length.minutes,
                           channel: channel.channel });
  if (encoded.error === "InvalidStart") {
    showField("encode-start", encoded);
    result.textContent = "";
  } else if (encoded.error === "InvalidLength") {
    showField("encode-length", encoded);
    result.textContent = "";
  } else {
    result.textContent = encoded.error ? `No PlusCode: ${encoded.text}` : `PlusCode ${encoded.code}`;
  }
}

function showDecode() {
  const date = parseDate(field("decode-date").value);
  const code = parseCode(field("decode-code").value);
  const read = [showField("decode-date", date), showField("decode-code", code)];
  const result = field("decode-result");
  if (!read.every(Boolean)) {
    result.textContent = "";
    return;
  }
  const decoded = decode(code.code, date.date);
  if (decoded.error) {
    result.textContent = `No recording: ${decoded.text}`;
    return;
  }
  const channels = channelsOfIndex(decoded.channelIndex, 100).channels;
  result.textContent = `Start ${clockText(decoded.start)}, ${decoded.length} min, ` +
                       `channel ${listText(channels)}`;
}

for (const [form, show] of [["encode", showEncode], ["decode", showDecode]]) {
  field(form).addEventListener("input", show);
  field(form).addEventListener("submit", (event) => event.preventDefault());
  show();
}
document.documentElement.dataset.ready = "true";

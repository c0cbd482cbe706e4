// The module's exports: the library's checked interface for JavaScript, over bindings.cpp.
// Every value is checked here before it reaches the library: a number that is not a whole
// number of 32 bits (1.5, NaN, 2 ** 31) and anything that is not a number ("4") is refused
// with the error of its field, never passed on. Results are plain objects and numbers.

const core = await createQuorvexCore();

const dateFaults = ["MonthInvalid", "DayInvalid", "YearInvalid", "NoFebruary29"];
const encodeErrors = ["None", "InvalidDate", "InvalidStart", "InvalidLength", "NoCode"];
const decodeErrors = ["None", "InvalidDate", "CodeOutOfRange", "NoRecording"];
// The refusals of the record forms, by the kind that bindings.cpp gives their texts.
const formErrors = { NotADate: 3, NotAStart: 4, NotALength: 5, NotAChannel: 6, NotAPlusCode: 7 };
// The one refusal that only JavaScript can meet: the library takes every 32-bit channel.
const channelText = "channel not a whole number from -2147483648 to 2147483647";
// No form of a field is near this long; a longer text is refused before it is copied.
const longestField = 64;

function isWholeNumber(value) {
  return Number.isInteger(value) && value >= -(2 ** 31) && value <= 2 ** 31 - 1;
}

function isDateOfNumbers(date) {
  return date != null && [date.year, date.month, date.day].every(isWholeNumber);
}

// The text of an error name; "" for "None".
export function errorText(error) {
  if (error === "None") return "";
  if (error === "InvalidChannel") return channelText;
  if (Object.hasOwn(formErrors, error))
    return core.UTF8ToString(core._qvErrorText(formErrors[error], 0));
  const kinds = [dateFaults, encodeErrors, decodeErrors];
  for (let kind = 0; kind < kinds.length; ++kind) {
    const value = kinds[kind].indexOf(error);
    if (value >= 0) return core.UTF8ToString(core._qvErrorText(kind, value));
  }
  return "unknown error";
}

function refusal(error) {
  return { error, text: errorText(error) };
}

// Gives back what fn gives, called with a stack frame on the module's stack: alloc(bytes)
// takes room in it, and read(at, count) reads count 32-bit numbers from it.
function onStack(fn) {
  const saved = core.stackSave();
  try {
    const alloc = (bytes) => core.stackAlloc(bytes);
    const read = (at, count) => Array.from({ length: count }, (_, i) => core.getValue(at + 4 * i, "i32"));
    return fn(alloc, read);
  } finally {
    core.stackRestore(saved);
  }
}

// The first fault of a date, as {error, text}; null for a day of the Gregorian calendar.
export function findDateFault(date) {
  // A part that is no whole number fails its own check, in the library's order.
  const { year, month, day } = date ?? {};
  if (!isWholeNumber(month)) return refusal("MonthInvalid");
  if (!isWholeNumber(day)) return refusal("DayInvalid");
  if (!isWholeNumber(year)) return refusal("YearInvalid");
  const fault = core._qvFindDateFault(year, month, day);
  return fault < 0 ? null : refusal(dateFaults[fault]);
}

export function isValidDate(date) {
  return findDateFault(date) === null;
}

// {code} for a recording {year, month, day, start, length, channel}, start and length in
// minutes; or {error, text}.
export function encode(recording) {
  const { year, month, day, start, length, channel } = recording ?? {};
  if (!isDateOfNumbers({ year, month, day })) return refusal("InvalidDate");
  if (!isWholeNumber(start)) return refusal("InvalidStart");
  if (!isWholeNumber(length)) return refusal("InvalidLength");
  if (!isWholeNumber(channel)) return refusal("InvalidChannel");
  const result = core._qvEncode(year, month, day, start, length, channel);
  return result > 0 ? { code: result } : refusal(encodeErrors[-result]);
}

// {start, length, channelIndex} that code records on date {year, month, day}; or {error, text}.
export function decode(code, date) {
  if (!isDateOfNumbers(date)) return refusal("InvalidDate");
  if (!isWholeNumber(code)) return refusal("CodeOutOfRange");
  return onStack((alloc, read) => {
    const out = alloc(12);
    const error = core._qvDecode(code, date.year, date.month, date.day, out);
    if (error !== 0) return refusal(decodeErrors[error]);
    const [start, length, channelIndex] = read(out, 3);
    return { start, length, channelIndex };
  });
}

// {count, channels}: how many channels from 1 to limit have the channel index, and the first
// at most maxCount of them in increasing order. An index or a limit that is no whole number
// of 32 bits has none; a maxCount that is no whole number from 0 to 4096 is a RangeError, as
// the size of what is asked for.
export function channelsOfIndex(index, limit, maxCount = 64) {
  if (!Number.isInteger(maxCount) || maxCount < 0 || maxCount > 4096)
    throw new RangeError(`maxCount is ${String(maxCount)}, not a whole number from 0 to 4096`);
  if (!isWholeNumber(index) || !isWholeNumber(limit))
    return { count: 0, channels: [] };
  return onStack((alloc, read) => {
    const out = alloc(4 * maxCount);
    const count = core._qvChannelsOfIndex(index, limit, out, maxCount);
    return { count, channels: read(out, Math.min(count, maxCount)) };
  });
}

// Reads a field's text, blanks around it ignored (spaces and tabs, as the tools take them, not
// every space of Unicode), with the reader read(text, size, out); null for a text in none of
// the forms.
function readField(text, count, read) {
  if (typeof text !== "string") return null;
  const field = text.replace(/^[ \t]+|[ \t]+$/g, "");
  const size = core.lengthBytesUTF8(field);
  if (size > longestField) return null;
  return onStack((alloc, readNumbers) => {
    const bytes = alloc(size + 1);
    core.stringToUTF8(field, bytes, size + 1);
    const out = alloc(4 * count);
    return read(bytes, size, out) ? readNumbers(out, count) : null;
  });
}

// {date: {year, month, day}} of a date as the tools take it (12/25/93, 12/25/1993 or
// 1993-12-25, checked by the calendar); or {error, text}.
export function parseDate(text) {
  const parts = readField(text, 3, core._qvReadDate);
  if (!parts) return refusal("NotADate");
  const date = { year: parts[0], month: parts[1], day: parts[2] };
  return findDateFault(date) ?? { date };
}

// {minutes} after midnight of a start as the tools take it (20:00, 8:00 pm, 8pm); or
// {error, text}.
export function parseStart(text) {
  const minutes = readField(text, 1, core._qvReadStart);
  return minutes ? { minutes: minutes[0] } : refusal("NotAStart");
}

// {minutes} of a length as the tools take it (90 or 1:30); or {error, text}.
export function parseLength(text) {
  const minutes = readField(text, 1, core._qvReadLength);
  return minutes ? { minutes: minutes[0] } : refusal("NotALength");
}

// {channel} of a channel written in decimal digits, 1 or more; or {error, text}.
export function parseChannel(text) {
  const channel = readField(text, 1, core._qvReadChannel);
  return channel ? { channel: channel[0] } : refusal("NotAChannel");
}

// {code} of a code written as 1 to 6 digits, the first not 0; or {error, text}.
export function parseCode(text) {
  const code = readField(text, 1, core._qvReadCode);
  return code ? { code: code[0] } : refusal("NotAPlusCode");
}

// {map} of the lines of a CHANNEL.MAP as quorvex reads them: its 100 entries, entry i for
// channel i + 1. Or {error: "ChannelMapLine", line, text}, the tools' message for the line
// that ended the reading ("line 2: malformed number").
export function readChannelMap(text) {
  if (typeof text !== "string") text = "";
  const size = core.lengthBytesUTF8(text);
  return onStack((alloc, read) => {
    const bytes = alloc(size + 1);
    core.stringToUTF8(text, bytes, size + 1);
    const entries = alloc(4 * 100);
    const line = alloc(4);
    const error = core._qvReadChannelMap(bytes, size, entries, line);
    if (error < 0) return { map: read(entries, 100) };
    const at = read(line, 1)[0];
    const what = core.UTF8ToString(core._qvChannelMapErrorText(error));
    return { error: "ChannelMapLine", line: at, text: at > 0 ? `line ${at}: ${what}` : what };
  });
}

// The channel that enters a code for the channel that the user knows, through map (as
// readChannelMap gives it; none for the identity): 1 to 100 through it, above 100 itself.
export function mappedChannel(map, channel) {
  return map && channel >= 1 && channel <= 100 ? map[channel - 1] : channel;
}

// The channels from 1 to upTo whose code carries the channel index: those of 1 to 100 whose
// entry of map gives it, then those above 100, which enter a code as themselves.
export function answersOfIndex(map, index, upTo = 100) {
  const answers = [];
  for (let channel = 1; channel <= Math.min(100, upTo); ++channel)
    if (channelIndexOf(mappedChannel(map, channel)) === index) answers.push(channel);
  if (upTo > 100)
    answers.push(...channelsOfIndex(index, upTo, 4096).channels.filter((c) => c > 100));
  return answers;
}

// (channel - 1) mod 64, as the non-negative remainder, for any whole number of 32 bits.
function channelIndexOf(channel) {
  return (((channel - 1) % 64) + 64) % 64;
}

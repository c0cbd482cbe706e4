// Types of the quorvex module: VCR Plus+ PlusCodes, encoded from a recording and decoded back.
// Every function checks its arguments: a value that is not a whole number of 32 bits is
// refused with its field's error, as the library refuses a value out of range.

export interface Date {
  year: number; // in full: 1 to 9999
  month: number; // 1 to 12
  day: number; // 1 to the length of the month
}

export interface Recording extends Date {
  start: number; // minutes after midnight, on the half hour: 0 to 1410
  length: number; // minutes, 30 to 300 in steps of 30
  channel: number; // the recorder's channel number; any whole number of 32 bits
}

export type DateFault = "MonthInvalid" | "DayInvalid" | "YearInvalid" | "NoFebruary29";
export type EncodeError = "InvalidDate" | "InvalidStart" | "InvalidLength" | "InvalidChannel" | "NoCode";
export type DecodeError = "InvalidDate" | "CodeOutOfRange" | "NoRecording";
export type FormError = "NotADate" | "NotAStart" | "NotALength" | "NotAChannel" | "NotAPlusCode";
export type ErrorName = "None" | DateFault | EncodeError | DecodeError | FormError;

export interface Refusal<E extends ErrorName> {
  error: E;
  text: string; // the library's short English text of the error
}

export function encode(recording: Recording): { code: number } | Refusal<EncodeError>;

export function decode(
  code: number,
  date: Date,
): { start: number; length: number; channelIndex: number } | Refusal<DecodeError>;

// The channels from 1 to limit whose channel index is index, in increasing order: count of
// them in all, and the first maxCount (64 unless given; a RangeError unless a whole number
// from 0 to 4096).
export function channelsOfIndex(
  index: number,
  limit: number,
  maxCount?: number,
): { count: number; channels: number[] };

// The first fault of a date in the library's order; null for a day of the Gregorian calendar.
export function findDateFault(date: Date): Refusal<DateFault> | null;
export function isValidDate(date: Date): boolean;

// The text of an error name; "" for "None".
export function errorText(error: ErrorName): string;

// A record's fields as the quorvex tools read them, blanks around them ignored.
export function parseDate(text: string): { date: Date } | Refusal<"NotADate" | DateFault>;
export function parseStart(text: string): { minutes: number } | Refusal<"NotAStart">;
export function parseLength(text: string): { minutes: number } | Refusal<"NotALength">;
export function parseChannel(text: string): { channel: number } | Refusal<"NotAChannel">;
export function parseCode(text: string): { code: number } | Refusal<"NotAPlusCode">;

// The 100 entries of the map that the lines of a CHANNEL.MAP give, entry i for channel i + 1;
// or the tools' message for the line that ended its reading.
export function readChannelMap(
  text: string,
): { map: number[] } | { error: "ChannelMapLine"; line: number; text: string };

// The channel that enters a code for the channel the user knows, through map (none: itself).
export function mappedChannel(map: number[] | undefined, channel: number): number;

// The channels from 1 to upTo (100 unless given) whose code carries the channel index, 1 to
// 100 through map and those above 100 as themselves.
export function answersOfIndex(map: number[] | undefined, index: number, upTo?: number): number[];

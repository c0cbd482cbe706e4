// Where the tests and the benchmark find what make web and make build wrote.
import { fileURLToPath, pathToFileURL } from "node:url";

const root = fileURLToPath(new URL("../../", import.meta.url));
export const webFolder = process.env.QUORVEX_WEB ?? `${root}build/web`;
export const moduleUrl = pathToFileURL(`${webFolder}/quorvex.mjs`).href;
export const pageUrl = pathToFileURL(`${webFolder}/index.html`).href;
export const tableFixtures = `${root}tests/fixtures/tables`;
export const encoderBinary = process.env.QUORVEX_ENCODE ?? `${root}build/app/quorvex-encode`;
export const referenceCodes =
  process.env.QUORVEX_REFERENCE_CODES ?? `${root}build/tests/web_reference_codes`;

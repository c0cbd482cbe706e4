// Starts the Chromium that the page's test and benchmark drive: QUORVEX_CHROMIUM if set, else
// chromium or chromium-browser on the PATH. A browser that cannot start is an error that says
// why, never a skipped test.
import { accessSync, constants, mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { delimiter, join } from "node:path";
import puppeteer from "puppeteer-core";

function findChromium() {
  if (process.env.QUORVEX_CHROMIUM) return process.env.QUORVEX_CHROMIUM;
  for (const folder of (process.env.PATH ?? "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const path = join(folder, name);
      try {
        accessSync(path, constants.X_OK);
        return path;
      } catch {
        // not in this folder
      }
    }
  }
  throw new Error("no Chromium found: install Debian's chromium, or set QUORVEX_CHROMIUM");
}

export async function launchBrowser() {
  const executablePath = findChromium();
  // Chromium refuses to start as root with its sandbox, as CI runs; users keep the sandbox.
  const asRoot = process.getuid?.() === 0;
  // Chromium puts a socket in its temporary folder, whose path a socket's address must hold
  // (108 bytes): under a longer TMPDIR it would not start, so it gets one of its own, short.
  const env = { ...process.env };
  if (tmpdir().length > 40) env.TMPDIR = mkdtempSync("/tmp/qv-");
  try {
    return await puppeteer.launch({
      executablePath,
      headless: true,
      env,
      args: [
        "--disable-gpu", "--no-first-run", "--disable-background-networking",
        "--disable-component-update", "--disable-sync", ...(asRoot ? ["--no-sandbox"] : []),
      ],
    });
  } catch (error) {
    throw new Error(`Chromium (${executablePath}) did not start: ${error.message}`);
  }
}

#!/bin/sh
# The module's test in Node and the page's in headless Chromium, as one test of ctest's (label
# web). Skipped, with status 77, where Emscripten, Node, npm or Chromium is not installed; once
# they are, any failure of the build or of a test fails it.
#   run_web_tests.sh SOURCE-FOLDER REFERENCE-CODES-PROGRAM WARNINGS-AS-ERRORS QUORVEX-ENCODE
set -u
root=$1
reference=$2
werror=$3
encoder=$4
skip() {
  echo "skipped: $1 is not installed"
  exit 77
}
command -v emcmake >/dev/null 2>&1 || skip "Emscripten (emcmake)"
command -v node >/dev/null 2>&1 || skip "Node.js (node)"
command -v npm >/dev/null 2>&1 || skip "npm"
[ -n "${QUORVEX_CHROMIUM:-}" ] || command -v chromium >/dev/null 2>&1 ||
  command -v chromium-browser >/dev/null 2>&1 || skip "Chromium"
set -e
cd "$root"
# Debian's emscripten finds its Node modules (acorn) through NODE_PATH, as make web sets it.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
cmake --preset web -DQUORVEX_WARNINGS_AS_ERRORS="$werror" >/dev/null
cmake --build --preset web
[ tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ] ||
  (cd tests/web && npm ci --no-audit --no-fund)
# Every program that the tests start writes no file past 128 MB; ctest ends them all in time.
ulimit -f 262144
QUORVEX_REFERENCE_CODES=$reference QUORVEX_ENCODE=$encoder node --test tests/web/module.test.mjs tests/web/page.test.mjs

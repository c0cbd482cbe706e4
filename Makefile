# Thin wrapper over the CMake presets (CMakePresets.json). WERROR=1 turns warnings into errors.
# Install with PREFIX= (or GNU's prefix=) and DESTDIR=.
prefix ?= /usr/local
PREFIX ?= $(prefix)
WERROR ?= 0
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
VERSION := $(shell awk '/^project/ { for (i = 1; i < NF; i++) if ($$i == "VERSION") print $$(i + 1) }' CMakeLists.txt)
WARNINGS = -DQUORVEX_WARNINGS_AS_ERRORS=$(if $(filter 1,$(WERROR)),ON,OFF)
CONFIGURE = cmake --preset $(1) $(WARNINGS) > /dev/null

.PHONY: all build run test bench verify test-sanitize fuzz lint check-man install install-strip \
  uninstall dist format clean web web-tools web-test web-bench

all: build

build:
	$(call CONFIGURE,default)
	cmake --build --preset default -j $(JOBS)

# Builds quietly (the log is shown only if the build fails) and hands the terminal to the
# program; its exit status is not turned into make's error noise on the screen.
run:
	@mkdir -p build
	@{ cmake --preset default $(WARNINGS) && cmake --build --preset default -j $(JOBS) \
	  --target quorvex; } > build/run.log 2>&1 || { cat build/run.log; exit 1; }
	@build/app/quorvex || true

test:
	$(call CONFIGURE,default)
	@grep -q '^QUORVEX_TESTS_BUILT:INTERNAL=ON' build/CMakeCache.txt || { \
	  echo "make test: GoogleTest was not found (install libgtest-dev): the tests cannot run"; \
	  exit 1; }
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)

# The figures of the real programs as ratios to their references, then the encoder's own
# benchmark where Google Benchmark is installed.
bench:
	$(call CONFIGURE,default)
	cmake --build --preset default -j $(JOBS) --target figures
	-build/bench/figures
	@if grep -q '^QUORVEX_ENCODER_BENCH_BUILT:INTERNAL=ON' build/CMakeCache.txt; then \
	  cmake --build --preset default -j $(JOBS) --target quorvex_bench && build/bench/quorvex_bench; \
	else \
	  echo "make bench: Google Benchmark was not found (install libbenchmark-dev): the encoder benchmark is skipped"; \
	fi

# The library as WebAssembly and the page over it, into build/web, with Debian's emscripten,
# whose optimizer finds its Node modules (acorn) through NODE_PATH.
web: export NODE_PATH := /usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))
web:
	$(call CONFIGURE,web)
	cmake --build --preset web -j $(JOBS)

# What the module's test and the page's test need beside the page: the native library's
# codes, and puppeteer-core as the lock file has it (it downloads no browser).
web-tools:
	$(call CONFIGURE,default)
	cmake --build --preset default -j $(JOBS) --target web_reference_codes
	@[ tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ] || \
	  (cd tests/web && npm ci --no-audit --no-fund)

# The module against the native library in Node, and the page in headless Chromium.
web-test: web web-tools
	node --test tests/web/module.test.mjs tests/web/page.test.mjs

web-bench: web web-tools
	node bench/web_figures.mjs

# Every recording of every day of the 100 two-digit years, encoded and decoded back.
verify:
	$(call CONFIGURE,default)
	cmake --build --preset default -j $(JOBS) --target quorvex-verify
	build/tools/quorvex-verify

test-sanitize:
	$(call CONFIGURE,sanitize)
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

fuzz:
	$(call CONFIGURE,fuzz)
	cmake --build --preset fuzz -j $(JOBS)
	tools/fuzz build-fuzz $(FUZZ_SECONDS)

lint:
	$(call CONFIGURE,lint)
	tools/lint build-lint

# The man pages, with the version filled in, must render without a single warning.
check-man:
	$(call CONFIGURE,default)
	@out=$$(groff -man -z -wall build/man/quorvex.1 build/man/quorvex-decode.1 \
	  build/man/quorvex-encode.1 2>&1); \
	  if [ -n "$$out" ]; then echo "$$out"; exit 1; fi
	@echo "man pages: no warnings"

# Builds the two programs alone, then installs them and their man pages.
install:
	$(call CONFIGURE,default)
	cmake --build --preset default -j $(JOBS) --target quorvex quorvex-decode quorvex-encode quorvex_pluscode
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

install-strip:
	$(call CONFIGURE,default)
	cmake --build --preset default -j $(JOBS) --target quorvex quorvex-decode quorvex-encode quorvex_pluscode
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)" --strip

# Removes what the last install put in place, as its manifest lists it.
uninstall:
	@test -f build/install_manifest.txt || { echo "make uninstall: nothing was installed from build/"; exit 1; }
	@while IFS= read -r file || [ -n "$$file" ]; do \
	  if [ -e "$(DESTDIR)$$file" ] || [ -L "$(DESTDIR)$$file" ]; then \
	    echo "Removing $(DESTDIR)$$file"; rm -f -- "$(DESTDIR)$$file"; \
	  else echo "make uninstall: warning: $(DESTDIR)$$file is not there (another DESTDIR?)" >&2; fi; \
	  done < build/install_manifest.txt

# A source tarball of the files that git tracks, as they stand, uncommitted changes included;
# needs git, and leaves untracked files out.
dist:
	@tree=$$(git stash create); git archive --format=tar.gz --prefix=quorvex-$(VERSION)/ \
	  -o quorvex-$(VERSION).tar.gz $${tree:-HEAD} && echo "quorvex-$(VERSION).tar.gz"

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-sanitize build-fuzz build-lint

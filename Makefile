# Thin wrapper over CMake. BUILD selects the build folder; WERROR=1 turns warnings into errors.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
LINT_BUILD ?= build-lint
FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local
WERROR ?= 0
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEX_WARNINGS_AS_ERRORS=$(if $(filter 1,$(WERROR)),ON,OFF)

.PHONY: all build run test bench test-sanitize fuzz lint check-man install format clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Builds quietly (the log is shown only if the build fails) and hands the terminal to the
# program; its exit status is not turned into make's error noise on the screen.
run:
	@mkdir -p $(BUILD)
	@{ cmake -S . -B $(BUILD) $(CMAKE_FLAGS) && cmake --build $(BUILD) -j $(JOBS) --target quorvex; } \
	  > $(BUILD)/run.log 2>&1 || { cat $(BUILD)/run.log; exit 1; }
	@$(BUILD)/app/quorvex || true

test:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target quorvex_bench session_bench
	$(BUILD)/bench/quorvex_bench
	$(BUILD)/bench/session_bench

test-sanitize:
	cmake -S . -B $(SANITIZE_BUILD) $(CMAKE_FLAGS) -DQUORVEX_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

fuzz:
	cmake -S . -B $(FUZZ_BUILD) $(CMAKE_FLAGS) -DCMAKE_CXX_COMPILER=clang++ -DQUORVEX_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	tools/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Its own build folder: the compile commands must carry no g++-only link-time flags.
lint:
	cmake -S . -B $(LINT_BUILD) $(CMAKE_FLAGS) -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
	  -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=OFF > /dev/null
	tools/lint $(LINT_BUILD)

# The man page must render without a single warning.
check-man:
	@out=$$(groff -man -z -wall man/quorvex.1 2>&1); if [ -n "$$out" ]; then echo "$$out"; exit 1; fi
	@echo "man page: no warnings"

# Installs bin/quorvex and share/man/man1/quorvex.1 under DESTDIR and PREFIX.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(LINT_BUILD)

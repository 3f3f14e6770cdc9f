# The two set-up commands of the README, and the developer targets around them.
# Every target installs missing system packages first (scripts/setup checks before calling apt).

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
FUZZ_TARGETS ?=
CRASH_KILLS ?= 1000

.PHONY: play test bench fuzz crash-test leaderboard setup format clean

setup:
	@scripts/setup

# Builds the game and its demo content and runs it: in a window when a display exists, headless otherwise.
play: setup
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target ruckwerk ruckwerk-content demo_content
	scripts/play

# Builds the test preset (sanitizers on) and runs every test with CTest.
test: setup
	cmake --preset test
	cmake --build --preset test -j $(JOBS)
	ctest --preset test -j $(JOBS)

# The local leaderboard server on port 8080 (LEADERBOARD_PORT), boards kept in build/leaderboard.sqlite.
LEADERBOARD_PORT ?= 8080
leaderboard: setup
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target ruckwerk-leaderboard
	build/release/tools/leaderboard/ruckwerk-leaderboard --port $(LEADERBOARD_PORT) --db build/leaderboard.sqlite

bench: setup
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target benchmarks
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && echo "== $$b" && "$$b" || exit 1; done

# Every fuzz target (or those in FUZZ_TARGETS) for FUZZ_SECONDS each, FUZZ_JOBS at a time; undefined
# behaviour is fatal. Ends with executions and findings per target (scripts/fuzz).
fuzz: setup
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	scripts/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGETS)

# Kills a saving process CRASH_KILLS times and checks after each kill that the last acknowledged save
# survived whole (the test build runs the same test with a small count).
crash-test: setup
	cmake --preset test
	cmake --build --preset test -j $(JOBS) --target tests_component tests_game
	RUCKWERK_CRASH_KILLS=$(CRASH_KILLS) build/test/tests/tests_component --gtest_filter='KVStorageCrash.*'
	RUCKWERK_CRASH_KILLS=$(CRASH_KILLS) build/test/tests/tests_game --gtest_filter='GoalClaimCrashTest.*'

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build

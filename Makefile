# The two set-up commands of the README, and the developer targets around them.
# Every target installs missing system packages first (scripts/setup checks before calling apt).

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: play test bench fuzz leaderboard setup format clean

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

fuzz: setup
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	@for f in build/fuzz/fuzz/*_fuzzer; do \
	  name=$$(basename $$f _fuzzer); mkdir -p build/fuzz/corpus/$$name; \
	  echo "== $$f for $(FUZZ_SECONDS) s"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 build/fuzz/corpus/$$name fuzz/corpus/$$name || exit 1; \
	done

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build

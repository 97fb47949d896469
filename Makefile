# Everyday entry points. Both run scripts/bootstrap first, so a fresh machine needs nothing else.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PLAY_ARGS ?=

.PHONY: all bootstrap configure build game test play bench levels format clean

# The build tool's "Entering directory" and "Leaving directory" around every step say nothing.
MAKEFLAGS += --no-print-directory

all: build

bootstrap:
	@./scripts/bootstrap

configure: bootstrap
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the executable and the libraries it links, with one progress line; the tests are built by
# `make build` and `make test`.
game: configure
	@./scripts/build_quietly $(BUILD_DIR) streetbrawl $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

play: game
	@./scripts/play $(BUILD_DIR)/streetbrawl $(PLAY_ARGS)

bench: build
	@$(BUILD_DIR)/bench/streetbrawl_bench

# The difficulty curve: the level bot on every level over several seeds (SEEDS=8), as a table
# and a chart under $(BUILD_DIR)/levels.
SEEDS ?= 8
levels: game
	@python3 tools/level-report/level_report.py --exe $(BUILD_DIR)/streetbrawl \
	  --out $(BUILD_DIR)/levels --seeds $(SEEDS) --jobs $(JOBS)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf $(BUILD_DIR)

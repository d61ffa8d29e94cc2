# `make run` and `make test` do all set-up on a fresh Debian 12 machine.
BUILD ?= build
BENCH_BUILD ?= build-bench
JOBS ?= $(shell nproc)
WERROR ?= $(if $(CI),ON,OFF)
DATA_HOME ?= $(or $(XDG_DATA_HOME),$(HOME)/.local/share)/Ledgora

.PHONY: all deps build run test bench format clean

all: build

deps:
	@scripts/setup-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEDGORA_WERROR=$(WERROR)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ ! -d "$(DATA_HOME)/data" ]; then \
	  echo "Creating the books in $(DATA_HOME)"; \
	  $(BUILD)/src/app/ledgora --create-data "$(DATA_HOME)"; \
	fi
	$(BUILD)/src/app/ledgora --home "$(DATA_HOME)"

# The suites run beside a private PostgreSQL server (scripts/with-test-server); a test that needs it fails
# when it is missing here, rather than skipping.
test: build
	cd $(BUILD) && LEDGORA_TEST_SERVER=required QT_QPA_PLATFORM=offscreen \
	  $(CURDIR)/scripts/with-test-server . ctest --output-on-failure -j $(JOBS)

# The core benchmarks run the books as the encrypted file and, side by side, on a private PostgreSQL server.
bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEDGORA_TESTS=OFF -DLEDGORA_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	LEDGORA_TEST_SERVER_DURABLE=1 scripts/with-test-server $(BENCH_BUILD) $(BENCH_BUILD)/bench/ledgora_bench
	$(BENCH_BUILD)/bench/ledgora_gui_bench

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(BENCH_BUILD)

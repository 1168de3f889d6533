# Two entry points: `make run` starts the program, `make test` runs every test.
JOBS ?= $(shell nproc)
RUN_ARGS ?=
# make fuzz: each target of tests/fuzz for FUZZ_SECONDS (FUZZ_TARGETS picks some of them).
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= callback envelope gif tables format script device_script

.PHONY: run test check-layers build-release build-run configure-release build-test bench fuzz deps clean

deps:
	@scripts/install-deps

configure-release: deps
	@cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null

# Everything: the program, the tools, the tests and the benchmarks.
build-release: configure-release
	@cmake --build build/release -j $(JOBS)

# Only the program and the libraries it loads; it runs no other program of the tree.
build-run: configure-release
	@cmake --build build/release -j $(JOBS) --target minigames

run: build-run
	./build/release/app/minigames $(RUN_ARGS)

build-test: deps
	@cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMINIGAMES_SANITIZE=ON -DMINIGAMES_WERROR=ON >/dev/null
	@cmake --build build/test -j $(JOBS)

# Each include where its folder may look (before the long build), one test per process (ctest), then
# each test program whole, in order and shuffled, all at once.
check-layers:
	@scripts/check-layers

test: check-layers build-test
	cd build/test && ctest --output-on-failure -j $(JOBS) --timeout 120
	@scripts/run-tests-whole build/test

fuzz:
	@scripts/install-deps fuzz
	@cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DMINIGAMES_FUZZ=ON >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@scripts/run-fuzz build/fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

bench: build-release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build

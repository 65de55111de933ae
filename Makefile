# SPDX-License-Identifier: MIT
# The set-up commands of the README: `make run`, `make test`, `make package`, `make docs`. The
# project's own builds treat warnings as errors.
JOBS ?= $(shell nproc)
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
PACKAGE_BUILD ?= build-package
FUZZ_SECONDS ?= 60

CMAKE_FLAGS ?= -G Ninja -DZARN_WERROR=ON

.PHONY: run test test-sanitize build build-sanitize deps bench fuzz package docs clean

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja: Makefile
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(SANITIZE_BUILD)/build.ninja: Makefile
	cmake -S . -B $(SANITIZE_BUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DZARN_SANITIZE=ON -DZARN_BENCHMARKS=OFF

# What the Debian packages are made of: an optimised build without the tests.
$(PACKAGE_BUILD)/build.ninja: Makefile
	cmake -S . -B $(PACKAGE_BUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF

$(FUZZ_BUILD)/build.ninja: Makefile
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARN_FUZZ=ON

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-sanitize: deps $(SANITIZE_BUILD)/build.ninja
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/zarnbutton demo

test: build build-sanitize
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: build-sanitize
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

# zarnbutton_VERSION-1_ARCH.deb and libzarnbutton-dev_VERSION-1_ARCH.deb in $(PACKAGE_BUILD).
package: deps $(PACKAGE_BUILD)/build.ninja
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cmake --build $(PACKAGE_BUILD) --target package

# The API reference of the installed headers, in $(BUILD)/docs/html (Doxyfile).
docs: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target docs

bench: build
	for b in $(BUILD)/bin/bench_*; do "$$b"; done

# Each libFuzzer target for FUZZ_SECONDS, after its saved regression inputs.
fuzz: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) --target fuzzers -j $(JOBS)
	scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD)

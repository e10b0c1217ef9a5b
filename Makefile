# The front door. Every target installs the packages it lacks and then calls CMake.

PREFIX ?= /usr/local
FUZZ_SECONDS ?= 300

.PHONY: demo test sanitize fuzz threads interface lint format bench install clean
.NOTPARALLEL:

# $(call build,PRESET[,CMAKE-OPTIONS])
build = cmake --preset $(1) --log-level=WARNING $(2) && cmake --build --preset $(1)

# The sanitizers of Clang 14 crash at start on kernels that randomise more than 28 address bits, so
# their targets switch the randomisation off, unless a container forbids that.
fixed_addresses := $(shell setarch -R true 2>/dev/null && echo setarch -R)
sanitize threads fuzz interface lint: SHELL := $(fixed_addresses) /bin/sh

demo:
	@scripts/setup.sh build
	$(call build,release)
	build/release/bin/zelk-pruefe examples/faelle/gueltig.fall
	build/release/bin/zelk-pruefe examples/faelle/fehlerhaft.fall; test $$? = 1

test:
	@scripts/setup.sh build test
	$(call build,debug)
	ctest --preset debug

sanitize:
	@scripts/setup.sh build test clang
	$(call build,sanitize)
	ctest --preset sanitize

fuzz:
	@scripts/setup.sh build test clang
	$(call build,sanitize) --target fuzzers
	scripts/fuzz.sh build/sanitize $(FUZZ_SECONDS)

threads:
	@scripts/setup.sh build test clang
	$(call build,threads)
	ctest --preset threads

interface:
	@scripts/setup.sh build test clang lint
	$(call build,debug) --target zelkbasis
	$(call build,threads)
	tests/exports/check.sh build/debug build/threads

lint:
	@scripts/setup.sh build test clang lint
	$(call build,sanitize)
	scripts/lint.sh build/sanitize

format:
	@scripts/setup.sh lint
	scripts/lint.sh --format

bench:
	@scripts/setup.sh build bench
	$(call build,release,-DZELK_BUILD_BENCHMARKS=ON)
	build/release/bin/zelk-bench

install:
	@scripts/setup.sh build
	$(call build,release)
	cmake --install build/release --prefix "$(PREFIX)"

clean:
	rm -rf build

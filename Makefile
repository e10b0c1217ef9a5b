# The front door. Every target installs the packages it lacks and then calls CMake.

PREFIX ?= /usr/local

.PHONY: demo test sanitize lint format bench install clean
.NOTPARALLEL:

# $(call build,PRESET[,CMAKE-OPTIONS])
build = cmake --preset $(1) --log-level=WARNING $(2) && cmake --build --preset $(1)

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

# The front door: make run, make test, make bench.
SHELL := /bin/bash
DEMO_ROOT := build/demo-root
DEMO_FS9 := build/demo-fs9

.PHONY: all deps build build-asan run test bench fuzz screenshots run-installer demo-root clean format format-check art

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan

$(DEMO_ROOT):
	@scripts/make-demo-root $(DEMO_ROOT)

demo-root: $(DEMO_ROOT)

run: build $(DEMO_ROOT)
	@if [[ -x build/bin/QuorvaneConfig ]]; then \
	  build/bin/QuorvaneConfig --root $(DEMO_ROOT); \
	else \
	  build/bin/quorvane-cli --root $(DEMO_ROOT) root; \
	fi

run-installer: build
	@rm -rf $(DEMO_FS9)
	@scripts/make-demo-fs9-root $(DEMO_FS9)
	@build/bin/QuorvaneUpgrade2 $(DEMO_FS9)

test: format-check build build-asan
	@ctest --preset default
	@ctest --preset asan

bench: build
	@bench/run

screenshots: build
	@cmake --build --preset default --target screenshots

fuzz:
	@scripts/install-deps --fuzz
	@scripts/run-fuzz

clean:
	rm -rf build

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Fails on any source file out of the .clang-format layout; make test runs it first.
format-check: deps
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

# The configurator's SVG art is drawn by a script; run it after changing the script and commit its output.
art:
	@python3 scripts/gen-art.py

# make package: build/quorvane-tools_<version>_<arch>.deb, built in build/package.
# make install [PREFIX=/usr/local] [DESTDIR=]: the programs and their files under PREFIX.
PREFIX ?= /usr/local
.PHONY: package install

package: deps
	@packaging/build-deb build

install: build
	@DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

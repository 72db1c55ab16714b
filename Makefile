# SPDX-License-Identifier: GPL-3.0-or-later
# The front door: make run, make test, make bench.
SHELL := /bin/bash
DEMO_ROOT := build/demo-root
DEMO_FS9 := build/demo-fs9

.PHONY: all deps build build-asan build-run run test bench fuzz screenshots run-installer demo-root clean format format-check art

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

# Only what make run starts: the configurator and the command line, not the tests.
build-run: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default --target QuorvaneConfig quorvane-cli

run: build-run $(DEMO_ROOT)
	@if [[ -x build/bin/QuorvaneConfig ]]; then \
	  build/bin/QuorvaneConfig --root $(DEMO_ROOT); \
	else \
	  build/bin/quorvane-cli --root $(DEMO_ROOT) root; \
	fi

run-installer: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default --target QuorvaneUpgrade2 quorvane-cli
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

# make package: build/quorvane-tools_<version>_<arch>.deb by dpkg-buildpackage,
#   in build/package (DEB_BUILD_OPTIONS=nocheck leaves the tests out).
# make install [PREFIX=/usr/local] [DESTDIR=]: the programs, stripped release
#   builds without the tests (build/release), and their files under PREFIX.
# make uninstall: removes what the last make install installed.
PREFIX ?= /usr/local
RELEASE_DIR := build/release
.PHONY: package install uninstall

package: deps
	@packaging/build-deb build

install: deps
	@cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	  -DCMAKE_INSTALL_PREFIX="$(PREFIX)" >/dev/null
	@cmake --build $(RELEASE_DIR)
	@DESTDIR="$(DESTDIR)" cmake --install $(RELEASE_DIR) --strip

uninstall:
	@scripts/uninstall $(RELEASE_DIR)/install_manifest.txt

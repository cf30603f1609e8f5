# make run | test | test-arm32 | test-arm64 | bench | window-cost | fuzz | clean. Every target sets
# itself up through scripts/bootstrap.
JOBS ?= $(shell nproc)
ARGS ?=
FUZZ_SECONDS ?= 20

.PHONY: run test test-plain test-asan test-tsan test-arm32 test-arm64 bench window-cost fuzz clean

run:
	@scripts/bootstrap build
	@ninja -C build brixel >/dev/null
	./build/brixel $(ARGS)

test: test-plain test-asan test-tsan

# The sanitizer builds are unoptimised: they compile much faster, and their tests run in seconds.

test-plain:
	@scripts/bootstrap build
	ninja -C build
	ctest --test-dir build --output-on-failure -j $(JOBS)

# LeakSanitizer's own tracer, which stops every thread for the check at exit, now and then crashes
# beside the GL driver's threads of a window test ("Tracer caught signal 11") after the test itself
# passed: a failed test runs once more before it counts. A real leak or fault fails both times.
test-asan:
	@scripts/bootstrap build-asan -DBRIXEL_SANITIZE=address -DBRIXEL_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
	ninja -C build-asan
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir build-asan --output-on-failure --repeat until-pass:2 -j $(JOBS)

# Only the tests labelled "threads" run under ThreadSanitizer, so only their binaries are built.
test-tsan:
	@scripts/bootstrap build-tsan -DBRIXEL_SANITIZE=thread -DBRIXEL_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
	ninja -C build-tsan $$(ninja -C build-tsan -t targets all | sed -n 's/^\(tests\/[a-z_]*_threads\): .*/\1/p')
	TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -L threads -j $(JOBS)

# Cross builds for 32- and 64-bit ARM with Debian's cross compilers and multiarch libraries; CTest
# runs the tests under qemu-user, the headless game against the desktop build's among them. The
# first run adds the architecture and installs its packages. Emulated on a loaded machine, the
# tests that aim at moments in time (kills during a move, answers racing a subscription) can miss
# their moment: a failed test runs once more before it counts.
#   $(call cross_test,ARCH,BUILD_DIR,NINJA_TARGETS,CTEST_ARGS)
define cross_test
	@scripts/bootstrap build
	@ninja -C build brixel >/dev/null
	@scripts/bootstrap --cross $(1) $(2) -DBRIXEL_BENCH=OFF -DBRIXEL_DESKTOP_BRIXEL=$(CURDIR)/build/brixel
	ninja -C $(2) $(3)
	ctest --test-dir $(2) --output-on-failure -j $(JOBS) --repeat until-pass:2 $(4)
endef

test-arm32:
	$(call cross_test,armhf,build-arm32)

# ARM64_TESTS=LABELS (CI: 'e2e|jvm') builds the game, the tools and the test binaries named after
# those labels (tests/e2e_tests, tests/jvm_*), and runs only their tests: CI's time is bounded.
ARM64_TESTS ?= all
arm64_only = $(if $(filter all,$(ARM64_TESTS)),,$(1))
arm64_targets = $$(ninja -C build-arm64 -t targets all | sed -nE 's@^(tests/($(ARM64_TESTS))[a-z_]*|[a-z-]+): CXX_EXECUTABLE_LINKER.*@\1@p')

test-arm64:
	$(call cross_test,arm64,build-arm64,$(call arm64_only,$(arm64_targets)),$(call arm64_only,-L '$(ARM64_TESTS)'))

bench:
	@scripts/bootstrap build
	@ninja -C build brixel_bench brixel >/dev/null
	./build/brixel_bench --benchmark_min_time=0.2 --benchmark_format=console

# The game's windows against a bare SDL window under Xvfb, both renderers (see bench/window_cost).
window-cost:
	@scripts/bootstrap --window-tools build
	@ninja -C build brixel bare_window >/dev/null
	bench/window_cost build

fuzz:
	@scripts/bootstrap build-fuzz -DBRIXEL_FUZZ=ON -DBRIXEL_TESTS=OFF -DBRIXEL_BENCH=OFF \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	ninja -C build-fuzz
	@for f in build-fuzz/tests/fuzz/*_fuzz; do \
	  echo "== $$f ($(FUZZ_SECONDS) s)"; \
	  mkdir -p build-fuzz/corpus/$$(basename $$f); \
	  $$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 build-fuzz/corpus/$$(basename $$f) tests/fuzz/seeds/$$(basename $$f) 2>&1 | tail -3 || exit 1; \
	done

clean:
	rm -rf build build-asan build-tsan build-fuzz build-arm32 build-arm64

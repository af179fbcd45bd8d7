# make run   - install what is missing, build, start the program
# make test  - install what is missing, build with sanitizers, run every test
# make bench - optimised build of the benchmarks, then run them
# make tsan  - build with ThreadSanitizer (core and tests only), run every test
# make fuzz  - clang build of the libFuzzer programs in build/fuzz (make test replays their seeds)
# make fuzz-run FUZZ_SECONDS=60 - run them, FUZZ_JOBS at a time, on scratch copies of their seeds; print a table
JOBS ?= $(shell scripts/cpu-count)
# The end-to-end scenarios each run an X server, the sanitised program and its driver, which wait
# for the screen most of the time: two at once on two processors kept them busy 40% of the time.
# They run after the other tests, two per processor but never more than four: on a shared machine
# that counts eight processors, sixteen at once missed their time limits.
E2E_JOBS ?= $(shell n=$$(scripts/cpu-count); echo $$((n * 2 < 4 ? n * 2 : 4)))
GENERATOR := -G Ninja

.PHONY: deps run test bench tsan build-run build-test build-bench build-tsan fuzz fuzz-run clean

deps:
	bash scripts/install-deps

build-test: deps
	cmake -S . -B build/test $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DTOLVEX_SANITIZE=ON -DTOLVEX_TESTS=ON
	cmake --build build/test -j $(JOBS)

# The header check (label headers) runs beside the scenarios, on the time they leave idle.
test: build-test
	cd build/test && status=0; \
	  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) -LE 'e2e|headers' || status=1; \
	  ctest --output-on-failure -L headers >headers.log 2>&1 & headers=$$!; \
	  ctest --output-on-failure -j $(E2E_JOBS) -L e2e || status=1; \
	  wait $$headers || status=1; cat headers.log; \
	  exit $$status

build-tsan: deps
	cmake -S . -B build/tsan $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
	  -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DTOLVEX_APP=OFF -DTOLVEX_TESTS=ON
	cmake --build build/tsan -j $(JOBS)

tsan: build-tsan
	cd build/tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# Line tables only (-g1): a crash report still names file and line, and the program links in
# seconds instead of carrying a few hundred megabytes of full debug information.
build-run: deps
	cmake -S . -B build/run $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DTOLVEX_TESTS=OFF
	cmake --build build/run -j $(JOBS)

run: build-run
	@if [ -x build/run/app/tolvex ]; then build/run/app/tolvex; \
	else echo "The core libraries are built; the window side (app/) is not built yet, so there is no program to start."; fi

build-bench:
	bash scripts/install-deps bench
	cmake -S . -B build/bench $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DTOLVEX_TESTS=OFF -DTOLVEX_BENCH=ON
	cmake --build build/bench -j $(JOBS)

bench: build-bench
	@for b in build/bench/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DTOLVEX_FUZZ=ON -DTOLVEX_TESTS=OFF -DTOLVEX_APP=OFF
	cmake --build build/fuzz -j $(JOBS)

FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(JOBS)
fuzz-run: fuzz
	scripts/fuzz-run $(FUZZ_SECONDS) $(FUZZ_JOBS)

clean:
	rm -rf build

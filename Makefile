# make run   - install what is missing, build, start the program
# make test  - install what is missing, build with sanitizers, run every test
# make bench - optimised build of the benchmarks, then run them
# make tsan  - build with ThreadSanitizer (core and tests only), run every test
JOBS ?= $(shell nproc)
GENERATOR := -G Ninja

.PHONY: deps run test bench tsan build-run build-test build-bench build-tsan clean

deps:
	bash scripts/install-deps

build-test: deps
	cmake -S . -B build/test $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DTOLVEX_SANITIZE=ON -DTOLVEX_TESTS=ON
	cmake --build build/test -j $(JOBS)

test: build-test
	cd build/test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

build-tsan: deps
	cmake -S . -B build/tsan $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
	  -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DTOLVEX_APP=OFF -DTOLVEX_TESTS=ON
	cmake --build build/tsan -j $(JOBS)

tsan: build-tsan
	cd build/tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS)

build-run: deps
	cmake -S . -B build/run $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVEX_TESTS=OFF
	cmake --build build/run -j $(JOBS)

run: build-run
	@if [ -x build/run/app/tolvex ]; then build/run/app/tolvex; \
	else echo "The core libraries are built; the window side (app/) is not built yet, so there is no program to start."; fi

build-bench: deps
	cmake -S . -B build/bench $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DTOLVEX_TESTS=OFF -DTOLVEX_BENCH=ON
	cmake --build build/bench -j $(JOBS)

bench: build-bench
	@for b in build/bench/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf build

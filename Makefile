.PHONY: run test test-asan build bench clean

run:
	@scripts/run

test:
	@scripts/test

test-asan:
	@scripts/test-asan

build:
	@scripts/build

bench:
	@scripts/build && build/bench/insa_bench db

clean:
	rm -rf build build-asan

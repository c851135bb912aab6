.PHONY: run test build bench clean

run:
	@scripts/run

test:
	@scripts/test

build:
	@scripts/build

bench:
	@scripts/build && build/bench/insa_db_bench

clean:
	rm -rf build

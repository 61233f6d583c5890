# Day-to-day shortcuts; ./run.sh and ./test.sh need none of this.
.PHONY: build test sanitize run bench format golden
build:
	scripts/build release --tests
test: build
	ctest --test-dir build/release --output-on-failure -j$$(nproc)
sanitize:
	scripts/build sanitize --tests && ctest --test-dir build/sanitize --output-on-failure -j$$(nproc)
run: build
	build/release/velmora
bench: build
	build/release/bench/velmora_bench
format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
golden: build
	VELMORA_UPDATE_GOLDEN=1 build/release/tests/velmora_tests --gtest_filter='*Golden*'

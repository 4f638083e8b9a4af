# Two commands do all set-up on a fresh Debian 12 machine:
#   make run   installs what is missing, builds and starts the editor
#   make test  installs what is missing, builds the test configuration and runs every test
JOBS ?= $(shell nproc)
BUILD ?= build
TEST_BUILD ?= build-test

.PHONY: run test setup build build-test bench clean

setup:
	bash scripts/setup

build: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target gloamix texgrind levelinfo glxbuild glxshot

run: build
	$(BUILD)/apps/gloamix/gloamix

build-test: setup
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLOAMIX_SANITIZE=ON -DGLOAMIX_BENCHMARKS=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)

test: build-test
	bash scripts/run-tests $(TEST_BUILD)

bench: setup
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLOAMIX_SANITIZE=OFF
	cmake --build build-bench -j $(JOBS)

clean:
	rm -rf $(BUILD) $(TEST_BUILD) build-bench build-fuzz

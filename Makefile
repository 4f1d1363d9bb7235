# Thin wrapper over CMake: each kind of build has its own folder under build/.
BUILD_DEBUG := build/debug
BUILD_RELEASE := build/release
JOBS ?= $(shell nproc 2>/dev/null || sysctl -n hw.ncpu 2>/dev/null || echo 2)

.PHONY: test build-debug run build-release clean

# Debug build with AddressSanitizer and UndefinedBehaviorSanitizer; every test.
test: build-debug
	ctest --test-dir $(BUILD_DEBUG) --output-on-failure -j $(JOBS)

build-debug:
	cmake -S . -B $(BUILD_DEBUG) -DCMAKE_BUILD_TYPE=Debug -DQUENADOR_SANITIZE=ON -DQUENADOR_WERROR=ON
	cmake --build $(BUILD_DEBUG) -j $(JOBS)

# Release build of the program, the tools and the dictionary tables; the
# program then starts in the tables' folder, in this terminal.
run: build-release
	cd $(BUILD_RELEASE)/run && ../app/quenador

build-release:
	cmake -S . -B $(BUILD_RELEASE) -DCMAKE_BUILD_TYPE=Release -DQUENADOR_TESTS=OFF
	cmake --build $(BUILD_RELEASE) -j $(JOBS)

clean:
	rm -rf build

BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all setup configure build run test bench report clean

all: build

setup:
	@./scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Builds only the program and the report program it starts; `make test` and `make bench`
# build the rest.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target velkora velkora-report
	@./scripts/run.sh $(BUILD_DIR)

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@$(BUILD_DIR)/bench/velkora_bench
	@$(BUILD_DIR)/bench/velkora_bench_report
	@$(BUILD_DIR)/bench/velkora_bench_schedule
	@$(BUILD_DIR)/bench/velkora_bench_statistics
	@$(BUILD_DIR)/bench/velkora_bench_parts_usage
	@$(BUILD_DIR)/bench/velkora_bench_pictures
	@$(BUILD_DIR)/bench/velkora_bench_daily

# Shows a report preview under Xvfb and saves the picture kept in docs/screens.
report: build
	@xvfb-run -a -s "-screen 0 1280x1024x24" $(BUILD_DIR)/tests/platform/report/report_screenshot docs/screens/report-preview.png

clean:
	@rm -rf $(BUILD_DIR)

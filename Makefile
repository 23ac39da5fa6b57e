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

BENCHES = velkora_bench velkora_bench_report velkora_bench_schedule velkora_bench_statistics \
	velkora_bench_parts_usage velkora_bench_pictures velkora_bench_daily

# Every program runs even when one fails (prints ERROR for a figure); the target then fails.
bench: build
	@failed=""; for b in $(BENCHES); do $(BUILD_DIR)/bench/$$b || failed="$$failed $$b"; done; \
	if [ -n "$$failed" ]; then echo "Figures not measured by:$$failed"; exit 1; fi

# Shows a report preview under Xvfb and saves the picture kept in docs/screens.
report: build
	@xvfb-run -a -s "-screen 0 1280x1024x24" $(BUILD_DIR)/tests/platform/report/report_screenshot docs/screens/report-preview.png

clean:
	@rm -rf $(BUILD_DIR)

// The inner steps of a report, each measured on its own over a plant of 100
// items generated at start-up: the template parse, the object tables of one
// block, the design data of one item, the summary cost table of one item,
// the project load, and the whole multi-item report.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "costs/design_data.h"
#include "costs/summary_costs.h"
#include "host/host_list.h"
#include "host/object_store.h"
#include "plant_generator.h"
#include "project/project_loader.h"
#include "report/many_report.h"
#include "report/report_state.h"
#include "report/terminate_report.h"
#include "tables/object_tables.h"
#include "template/report_output.h"
#include "template/report_template.h"
#include "template/template_parser.h"

namespace {

namespace fs = std::filesystem;

// The plant every benchmark reads, and the names they use from it.
struct SmallPlant {
  fs::path dir;
  std::string project, templatePath;
  std::vector<std::string> items;
  std::string blockItem, block;    // an item with a block, and its block
  std::string designItem;          // an item with design records
  std::string summaryCosts;        // the summary-cost text of the first item
};

SmallPlant& plant() {
  static SmallPlant p;
  return p;
}

// Writes nowhere: the benchmarks measure the work, not the disk.
std::FILE* null_file() {
  static std::FILE* file = std::fopen("/dev/null", "w");
  return file;
}

void fail(const std::string& why) {
  std::fprintf(stderr, "inner_bench: %s\n", why.c_str());
  std::exit(1);
}

void set_up_plant() {
  SmallPlant& p = plant();
  p.dir = fs::temp_directory_path() / ("repgen-inner-bench-" + std::to_string(getpid()));
  repgen::bench::PlantOptions options;
  options.items = 100;
  options.seed = 1;
  options.outDir = p.dir.string();
  repgen::bench::make_plant(options);
  p.project = (p.dir / "project.json").string();
  p.templatePath = (p.dir / "template.html").string();
  if (!host::load_project(p.project)) fail(host::last_load_error());
  std::ifstream in(p.dir / "items.txt");
  for (std::string line; std::getline(in, line);) p.items.push_back(line);
  // The design data file is read from the current directory.
  if (chdir(p.dir.c_str()) != 0) fail("cannot work in " + p.dir.string());
  for (const std::string& item : p.items) {
    std::string type;
    host::_ov_af3_9("proj", item, "Type", type, nullptr, 1);
    if (p.block.empty() && !type.empty()) {
      p.blockItem = item;
      p.block = type;
    }
    if (p.designItem.empty() && repgen::CDesignData(item).HasData()) p.designItem = item;
  }
  host::_ov_af3_9("proj", p.items.front(), "SUMMARY COSTS", p.summaryCosts, nullptr, 1);
  if (p.block.empty() || p.designItem.empty()) fail("the plant has no block or no design data");
}

// A template read again, as every follow-up block report reads it: the
// parse kept for the file's state is applied.
void BM_TemplateRead(benchmark::State& state) {
  repgen::ReportOutput out(null_file());
  for (auto _ : state) {
    repgen::CReportTemplate t(plant().templatePath.c_str());
    benchmark::DoNotOptimize(repgen::rep_gen_read_template(t, out));
  }
}
BENCHMARK(BM_TemplateRead);

// A template parsed afresh: more copies of it taken in turn than the
// library keeps parses of.
void BM_TemplateParse(benchmark::State& state) {
  constexpr int kCopies = 9;
  std::vector<std::string> paths;
  for (int i = 0; i < kCopies; ++i) {
    paths.push_back((plant().dir / ("template-" + std::to_string(i) + ".html")).string());
    fs::copy_file(plant().templatePath, paths.back(), fs::copy_options::overwrite_existing);
  }
  repgen::ReportOutput out(null_file());
  int next = 0;
  for (auto _ : state) {
    repgen::CReportTemplate t(paths[next].c_str());
    next = (next + 1) % kCopies;
    benchmark::DoNotOptimize(repgen::rep_gen_read_template(t, out));
  }
}
BENCHMARK(BM_TemplateParse);

void BM_BlockTables(benchmark::State& state) {
  repgen::ReportOutput out(null_file());
  repgen::CReportTemplate t(plant().templatePath.c_str());
  repgen::rep_gen_read_template(t, out);
  host::List* objects = host::list2_create();
  host::list2_append_to_end(objects, plant().block, 0);
  host::List* excluded = host::list2_create();
  host::list2_append_to_end(excluded, "", 0);
  host::List* labels = host::list2_create();
  host::list2_append_to_end(labels, "Process Data", 0);
  for (auto _ : state) {
    repgen::tav_gDone_obj_list_create();  // so that the block is written again
    repgen::rep_gen_object_tables(out, "process", objects, t, 1, excluded, labels,
                                  repgen::done_obj_list());
  }
  repgen::tav_gDone_obj_list_delete();
  host::list2_delete(objects);
  host::list2_delete(excluded);
  host::list2_delete(labels);
}
BENCHMARK(BM_BlockTables);

void BM_DesignData(benchmark::State& state) {
  for (auto _ : state) {
    repgen::CDesignData design(plant().designItem);
    benchmark::DoNotOptimize(design.GetHtmlTable());
  }
}
BENCHMARK(BM_DesignData);

void BM_SummaryCosts(benchmark::State& state) {
  for (auto _ : state) {
    repgen::CSummaryCosts costs;
    costs.Parse(plant().summaryCosts.c_str());
    benchmark::DoNotOptimize(costs.WriteHtmlTable());
  }
}
BENCHMARK(BM_SummaryCosts);

void BM_ProjectLoad(benchmark::State& state) {
  for (auto _ : state) {
    if (!host::load_project(plant().project)) fail(host::last_load_error());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fs::file_size(plant().project)));
}
BENCHMARK(BM_ProjectLoad)->Unit(benchmark::kMillisecond);

void BM_ManyReport(benchmark::State& state) {
  host::List* items = host::list2_create();
  for (const std::string& item : plant().items) host::list2_append_to_end(items, item, 0);
  const std::string out = (plant().dir / "report.htm").string();
  const std::string costs = (plant().dir / "costs").string();
  int64_t bytes = 0;
  for (auto _ : state) {
    repgen::tav_gDone_obj_list_create();
    repgen::rep_gen_html_report_many("proj", items, "process", "size", out, 0, 1,
                                     plant().templatePath.c_str(), "Benchmark plant", "Base case",
                                     costs);
    repgen::rep_gen_terminate_report(out);
    bytes += static_cast<int64_t>(fs::file_size(out));
  }
  state.SetBytesProcessed(bytes);
  repgen::tav_gDone_obj_list_delete();
  host::list2_delete(items);
}
BENCHMARK(BM_ManyReport)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  set_up_plant();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(plant().dir, ignored);
  return 0;
}

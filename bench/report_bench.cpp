// report_bench: the whole multi-item report of a generated plant, as a host
// runs it through the C interface, with its times and peak memory.
//
//   report_bench --plant DIR [--out FILE] [--template FILE] [--no-links] [--host-table]
//
// Loads DIR/project.json (timed) into our JSON host or, with --host-table,
// into the memory of a host of its own that serves it through the host
// table (memory_plant_host.h), then, working in DIR so that the design
// data file is found, runs tav_gDone_obj_list_create, rep_gen_html_report_many
// over the items of DIR/items.txt with links, and rep_gen_terminate_report
// (timed together). Then, timed on its own, puts the finished report on the
// disk (fsync) as `repgen report` does before it says the report is there.
// Prints one line of key=value figures for scripts, then the same for people.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "memory_plant_host.h"
#include "repgen/repgen.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void usage(const std::string& why) {
  repgen::bench::usage_error(
      "report_bench",
      "report_bench --plant DIR [--out FILE] [--template FILE] [--no-links] [--host-table]", why);
}

// Uses the steady clock, so a change of the system time during a run cannot distort a figure.
double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

rusage usage_now() {
  rusage self{};
  getrusage(RUSAGE_SELF, &self);
  return self;
}

// A high-water mark of the whole process: it never falls when memory is freed, so a later reading
// includes every earlier peak.
long peak_rss_kb() { return usage_now().ru_maxrss; }  // kilobytes on Linux

// Whole seconds plus microseconds: tv_sec 2 and tv_usec 500000 give 2.5.
double cpu_seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

// Gives -1 when the file cannot be examined; main prints that value as it is.
long long file_size(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string plant, out, templatePath;
  int makeLinks = 1;
  bool hostTable = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--no-links") {
      makeLinks = 0;
      continue;
    }
    if (arg == "--host-table") {
      hostTable = true;
      continue;
    }
    if (i + 1 >= argc) usage("missing value after " + std::string(arg));
    const char* value = argv[++i];
    if (arg == "--plant")
      plant = value;
    else if (arg == "--out")
      out = value;
    else if (arg == "--template")
      templatePath = value;
    else
      usage("unknown option " + std::string(arg));
  }
  if (plant.empty()) usage("--plant is required");
  std::error_code error;
  const fs::path dir = fs::absolute(plant, error);
  if (error) usage("cannot resolve --plant");
  const std::string project = (dir / "project.json").string();
  if (out.empty()) out = (dir / "report.htm").string();
  if (templatePath.empty()) templatePath = (dir / "template.html").string();
  out = fs::absolute(out).string();
  templatePath = fs::absolute(templatePath).string();
  const std::string costsDir = (dir / "costs").string();

  std::vector<std::string> names;
  {
    std::ifstream in(dir / "items.txt");
    if (!in) usage("cannot read " + (dir / "items.txt").string());
    for (std::string line; std::getline(in, line);) names.push_back(line);
  }
  const long rssBeforeKb = peak_rss_kb();

  const auto loadStart = std::chrono::steady_clock::now();
  repgen::bench::MemoryPlantHost ownStores;
  std::string loadError;
  if (hostTable ? !ownStores.load(project, loadError) || !ownStores.install()
                : !repgen_host_load_project(project.c_str())) {
    std::fprintf(stderr, "report_bench: %s\n", hostTable ? loadError.c_str() : repgen_host_last_error());
    return 1;
  }
  const double loadSeconds = seconds_since(loadStart);
  const long loadPeakKb = peak_rss_kb();

  repgen_list* items = list2_create();
  for (const std::string& name : names) list2_append_to_end(items, name.c_str(), 0);
  if (chdir(dir.c_str()) != 0) {
    std::fprintf(stderr, "report_bench: cannot work in %s\n", dir.c_str());
    return 1;
  }

  const rusage cpuBefore = usage_now();
  const auto reportStart = std::chrono::steady_clock::now();
  tav_gDone_obj_list_create();
  const int many = rep_gen_html_report_many("proj", items, "process", "size", out.c_str(), 0,
                                            makeLinks, templatePath.c_str(), "Benchmark plant",
                                            "Base case", costsDir.c_str());
  const double manySeconds = seconds_since(reportStart);
  const int joined = many ? rep_gen_terminate_report(out.c_str()) : 0;
  const double reportSeconds = seconds_since(reportStart);
  const rusage cpuAfter = usage_now();
  const double userSeconds = cpu_seconds(cpuAfter.ru_utime) - cpu_seconds(cpuBefore.ru_utime);
  const double sysSeconds = cpu_seconds(cpuAfter.ru_stime) - cpu_seconds(cpuBefore.ru_stime);
  tav_gDone_obj_list_delete();
  list2_delete(items);
  if (hostTable) repgen_use_host(nullptr, nullptr);
  if (!many || !joined) {
    std::fprintf(stderr, "report_bench: the report failed (%s)\n",
                 many ? "rep_gen_terminate_report" : "rep_gen_html_report_many");
    return 1;
  }

  const auto flushStart = std::chrono::steady_clock::now();
  const int fd = ::open(out.c_str(), O_RDONLY);
  if (fd < 0 || ::fsync(fd) != 0) {
    std::fprintf(stderr, "report_bench: the report could not be put on the disk\n");
    return 1;
  }
  ::close(fd);
  const double flushSeconds = seconds_since(flushStart);

  const long long reportBytes = file_size(out);
  const long long projectBytes = file_size(project);
  const long peakKb = peak_rss_kb();
  std::printf("items=%zu project_bytes=%lld load_s=%.6f many_s=%.6f report_s=%.6f "
              "report_user_s=%.6f report_sys_s=%.6f flush_s=%.6f report_bytes=%lld "
              "rss_start_kb=%ld load_peak_kb=%ld peak_kb=%ld out=%s\n",
              names.size(), projectBytes, loadSeconds, manySeconds, reportSeconds, userSeconds,
              sysSeconds, flushSeconds, reportBytes, rssBeforeKb, loadPeakKb, peakKb, out.c_str());
  std::printf("# %zu items: load %.3f s, report %.3f s (terminate %.3f s; cpu %.3f user, %.3f "
              "system), then on the disk in %.3f s, %.1f MB at %.0f MB/s, peak memory %.1f MB "
              "(after the load %.1f MB; project file %.1f MB)\n",
              names.size(), loadSeconds, reportSeconds, reportSeconds - manySeconds, userSeconds,
              sysSeconds, flushSeconds, reportBytes / 1e6,
              reportSeconds > 0 ? reportBytes / 1e6 / reportSeconds : 0.0, peakKb * 1024 / 1e6,
              loadPeakKb * 1024 / 1e6, projectBytes / 1e6);
  return 0;
}

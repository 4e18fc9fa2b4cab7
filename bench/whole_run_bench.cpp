// Whole runs of the inputs of bench/inputs through two builds of the engine's
// shared library, side by side in one run: BM_WholeRun/<build>/<input>, the
// build "before" from ZOLAN_BENCH_LIB_BEFORE and "after" from
// ZOLAN_BENCH_LIB_AFTER (paths of libzolan.so; a build whose variable is unset
// is skipped). Each library is loaded from its own path with RTLD_LOCAL, so
// each has its own copy of the engine's state; a run calls its IZOLAN(2) in a
// scratch folder whose Names.dat names the input, as the front end does. The
// counters are the load steps and Newton iterations of the run log, and the
// iterations of a flexible cap's slab.
//
// The flexible caps of bench/inputs/flexcap (64 piles under a 48 x 48 x 4 ft
// slab of 20 x 20, 40 x 40 and 100 x 100 elements, the same 64 on nodes of
// the 40 x 40 mesh, 400 piles under a 120 x 120 x 4 ft slab of 100 x 100;
// one load case of four load steps) are
// BM_FlexcapRun/<build>/<input>; the slab of 100 x 100 elements takes the
// build before the condensation of the plate most of an hour, so leave it
// out of that build:
//
//   OMP_NUM_THREADS=1 build/zolan_bench --benchmark_filter='BM_FlexcapRun/(before/fc64-(20|40)|after/)'
//
//   export ZOLAN_BENCH_LIB_BEFORE=/path/to/before/libzolan.so
//   export ZOLAN_BENCH_LIB_AFTER=/path/to/after/libzolan.so
//   OMP_NUM_THREADS=1 build/zolan_bench --benchmark_filter=BM_WholeRun
//
// Every input asks for one processor in each of its analyses (LCOPT 3 = 1):
// the engine's processor rule does not follow OMP_NUM_THREADS, so the inputs
// fix the thread count themselves and both builds solve on one thread.
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Entry = int (*)(int);

// IZOLAN of the library that `var` names, loaded once; null with `why` set
// when the variable is unset or the library cannot be loaded.
Entry entry_of(const char* var, std::string& why) {
    static std::map<std::string, Entry> loaded;
    const char* path = std::getenv(var);
    if (path == nullptr || *path == '\0') {
        why = std::string(var) + " is not set";
        return nullptr;
    }
    if (const auto it = loaded.find(path); it != loaded.end()) return it->second;
    void* lib = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    Entry e = lib ? reinterpret_cast<Entry>(dlsym(lib, "IZOLAN")) : nullptr;
    if (e == nullptr) {
        why = std::string("cannot load IZOLAN from ") + path + ": " + dlerror();
        return nullptr;
    }
    return loaded[path] = e;
}

// The names file of a run of `input` in the current folder: the input as
// record 5, the run files of the front end's names as records 6 to 26.
void write_names(const std::string& input) {
    std::ofstream out("Names.dat");
    out << "ZOLAN BENCH\nwhole-run benchmark\n" << fs::path(input).filename().string() << "\n\n" << input << "\n";
    for (const char* f : {"input-echo.txt", "results.txt", "summary.txt", "plot-curves.txt", "runtime.txt",
                          "status.txt", "plot-data.txt", "progress.txt", "curve-report.txt", "flexibility.tmp",
                          "load-displacement.tmp", "pile-top.tmp", "stop-request.txt", "equivalent-stiffness.tmp",
                          "equivalent-stiffness-trace.txt", "pile-warnings.tmp", "iteration-trace.txt",
                          "axial-load.txt", "curves.dat", "estimation-trace.txt", "summary.tmp", "mphi.txt"})
        out << f << "\n";
}

// Lines of the run log that begin with `prefix`.
int count_lines(const char* log, const std::string& prefix) {
    std::ifstream in(log);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.rfind(prefix, 0) == 0;
    return n;
}

void BM_WholeRun(benchmark::State& state, const char* var, const std::string& input) {
    std::string why;
    const Entry run = entry_of(var, why);
    if (run == nullptr) {
        state.SkipWithError(why.c_str());
        return;
    }
    const fs::path home = fs::current_path();
    std::string tmpl = (fs::temp_directory_path() / "zolan-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) {
        state.SkipWithError("cannot make a scratch folder");
        return;
    }
    fs::current_path(tmpl);
    write_names(input);
    int status = 0;
    for (auto _ : state) status = run(2);
    if (status != 0) state.SkipWithError(("run status " + std::to_string(status)).c_str());
    state.counters["status"] = status;
    state.counters["steps"] = count_lines("runtime.txt", "     STEP ");
    state.counters["iterations"] = count_lines("runtime.txt", "     ITERATION ");
    state.counters["slab_iterations"] = count_lines("runtime.txt", "ITER =");
    fs::current_path(home);
    fs::remove_all(tmpl);
}

// Both builds time every input of a folder, input by input.
void register_folder(const std::string& name, const fs::path& folder) {
    std::vector<fs::path> inputs;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".in") inputs.push_back(e.path());
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& in : inputs)
        for (const auto& [build, var] : {std::pair{"before", "ZOLAN_BENCH_LIB_BEFORE"},
                                         std::pair{"after", "ZOLAN_BENCH_LIB_AFTER"}})
            benchmark::RegisterBenchmark((name + "/" + build + "/" + in.stem().string()).c_str(), BM_WholeRun, var,
                                         in.string())
                ->Iterations(1)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
}

[[maybe_unused]] const bool registered = [] {
    register_folder("BM_WholeRun", ZOLAN_BENCH_INPUTS);
    register_folder("BM_FlexcapRun", fs::path(ZOLAN_BENCH_INPUTS) / "flexcap");
    return true;
}();

}  // namespace

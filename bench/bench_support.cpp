#include "bench_support.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace korvat::bench {
namespace {

std::vector<OperationSpec>& Registry() {
    static std::vector<OperationSpec> operations;
    return operations;
}

// Fewer rounds on the large files keep a full run within a few minutes;
// the best of ten is steady on a shared machine.
int IterationsFor(Size size) {
    switch (size) {
        case Size::S:
            return 2;
        case Size::M:
            return 20;
        case Size::L:
            break;
    }
    return 10;
}

// Bump when the generator changes, so that old files are not reused.
constexpr const char* kDataVersion = "synthetic-v1";

}  // namespace

std::filesystem::path DataFolder() {
    if (const char* folder = std::getenv("KORVAT_BENCH_DATA"))
        return std::filesystem::path(folder) / kDataVersion;
    return std::filesystem::path(KORVAT_BENCH_DATA) / kDataVersion;
}

std::filesystem::path GxtFile(Size size, bool sixteenBit) {
    synth::EnsureDataSet(DataFolder(), size);
    return DataFolder() / synth::GxtFileName(size, sixteenBit);
}

std::filesystem::path DictionaryFolder(Size size) {
    synth::EnsureDataSet(DataFolder(), size);
    return (DataFolder() / synth::DictionaryFileName(size, true)).parent_path();
}

std::filesystem::path ScratchFolder(const std::string& name) {
    const auto folder = DataFolder().parent_path() / "scratch" / name;
    // Whatever an earlier call with the same name left is deleted, so two benchmarks that need
    // their output at the same time must use different names.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void RegisterOperation(OperationSpec operation) {
    Registry().push_back(operation);
    for (const Size size : {Size::S, Size::M, Size::L}) {
        benchmark::RegisterBenchmark(
            (operation.Name + "/" + synth::SizeName(size)).c_str(),
            [run = operation.Run, size](benchmark::State& state) { run(state, size); })
            ->UseManualTime()
            ->Iterations(IterationsFor(size))
            ->Unit(benchmark::kMillisecond);
    }
}

void ReadBytesPlainly(const std::filesystem::path& path) {
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(path));
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (file == nullptr) return;
#ifdef __linux__
    // Memory new from the system, as a program that opens the file gets it:
    // the allocator's reuse of pages freed a moment ago would otherwise make
    // the yardstick depend on what ran before it.
    void* bytes =
        mmap(nullptr, size + 1, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (bytes != MAP_FAILED) {
        benchmark::DoNotOptimize(std::fread(bytes, 1, size + 1, file));
        munmap(bytes, size + 1);
    }
#else
    std::unique_ptr<char[]> bytes(new char[size + 1]);
    benchmark::DoNotOptimize(std::fread(bytes.get(), 1, size + 1, file));
#endif
    std::fclose(file);
}

const std::vector<OperationSpec>& Operations() { return Registry(); }

}  // namespace korvat::bench

// Reading the saved state at start: the text of a state with a full history
// (1,000 entries, each a record of a calculation and its result's bit pattern,
// base and word) from memory,
// and the whole load from a file on disk. The goal is under 1 ms for the load.
// Writing the same text is measured beside it; a save's fsync is the disk's
// time, not ours, and is left out.

#include "platform/StateFileFormat.h"
#include "platform/StoreFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using bexaro::platform::FromUtf8;
using bexaro::platform::Record;
using bexaro::platform::RecordList;
using bexaro::platform::StoreContent;
using bexaro::platform::String;

constexpr std::string_view kFormat = "bexaro-state";

// A full history with long entries: 64-bit operands in decimal, as the
// programmer page writes them, and 16 hex digits of result.
StoreContent FullState() {
    RecordList history;
    for (int i = 0; i < 1000; ++i) {
        const std::string n = std::to_string(18446744073709551615ull - static_cast<unsigned>(i) * 7919u);
        history.push_back(Record{{u"text", FromUtf8(n + " \xc3\x97 " + std::to_string(i))},
                                 {u"pattern", FromUtf8("FFFFFFFFFFFF" + std::to_string(1000 + i))},
                                 {u"base", String(u"dec")},
                                 {u"word", std::int64_t{64}},
                                 {u"signed", false}});
    }
    return {{},
            {{u"App", {{u"Page", String(u"programmer")}}},
             {u"Programmer",
              {{u"WordSize", std::int64_t{64}},
               {u"Signed", false},
               {u"Base", String(u"hex")},
               {u"Value", std::uint64_t{1} << 63},
               {u"History", std::move(history)}}}}};
}

void ReadStateText(benchmark::State& state) {
    const std::string text = bexaro::platform::WriteStoreFile(FullState(), kFormat);
    for (auto _ : state) {
        auto content = bexaro::platform::ReadStoreFile(text, kFormat);
        benchmark::DoNotOptimize(content.sections.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(ReadStateText)->Unit(benchmark::kMicrosecond);

void LoadStateFile(benchmark::State& state) {
    std::string directory = (std::filesystem::temp_directory_path() / "bexaro-bench-XXXXXX").string();
    if (::mkdtemp(directory.data()) == nullptr) {
        state.SkipWithError("cannot create a temporary directory");
        return;
    }
    const std::filesystem::path path = std::filesystem::path(directory) / "state.json";
    std::ofstream(path, std::ios::binary) << bexaro::platform::WriteStoreFile(FullState(), kFormat);
    bexaro::platform::StoreFile file(path, std::string(kFormat));
    for (auto _ : state) {
        auto content = file.Load();
        benchmark::DoNotOptimize(content.sections.size());
    }
    std::filesystem::remove_all(directory);
}
BENCHMARK(LoadStateFile)->Unit(benchmark::kMicrosecond);

void WriteStateText(benchmark::State& state) {
    const StoreContent values = FullState();
    for (auto _ : state) {
        auto text = bexaro::platform::WriteStoreFile(values, kFormat);
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(WriteStateText)->Unit(benchmark::kMicrosecond);

}  // namespace

// One key event through the real pages: click -> handler -> every text written.

#include "page/MainPage.h"
#include "page/ProgrammerPage.h"
#include "platform/ApplicationData.h"
#include "platform/PageAutomation.h"
#include "platform/Window.h"

#include <benchmark/benchmark.h>

namespace {

struct Calculator {
    Calculator() : page(std::make_shared<bexaro::MainPage>()), keys((page->OnNavigatedTo({}), page)) {}
    void Press(std::u16string_view token) { keys.Find(token)->Invoke(); }

    std::shared_ptr<bexaro::MainPage> page;
    bexaro::platform::PageAutomation keys;
};

void DigitKey(benchmark::State& state) {
    Calculator calculator;
    const auto seven = calculator.keys.Find(u"7");
    for (auto _ : state) seven->Invoke();
    benchmark::DoNotOptimize(calculator.keys.Display()->Text().size());
}
BENCHMARK(DigitKey);

void EqualsKey(benchmark::State& state) {
    Calculator calculator;
    for (const auto* token : {u"5", u"+", u"3", u"="}) calculator.Press(token);
    const auto equals = calculator.keys.Find(u"=");
    for (auto _ : state) equals->Invoke();  // Each press adds 5 again and writes the result.
}
BENCHMARK(EqualsKey);

void OperatorKey(benchmark::State& state) {
    Calculator calculator;
    calculator.Press(u"9");
    const auto plus = calculator.keys.Find(u"+");
    for (auto _ : state) plus->Invoke();
}
BENCHMARK(OperatorKey);

void BaseKey(benchmark::State& state) {
    Calculator calculator;
    for (const auto* token : {u"1", u"2", u"3"}) calculator.Press(token);
    const auto hex = calculator.keys.Find(u"hex");
    const auto bin = calculator.keys.Find(u"bin");
    for (auto _ : state) {
        hex->Invoke();
        bin->Invoke();
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BaseKey);

// The programmer page: every key rewrites the display, the expression, the
// four bases, the flags and the mode keys, and the bits that changed.
struct Programmer {
    Programmer() : page(std::make_shared<bexaro::ProgrammerPage>()), keys((page->OnNavigatedTo({}), page)) {}
    void Press(std::u16string_view token) { keys.Find(token)->Invoke(); }

    std::shared_ptr<bexaro::ProgrammerPage> page;
    bexaro::platform::PageAutomation keys;
};

void ProgrammerDigitKey(benchmark::State& state) {
    Programmer calculator;
    calculator.Press(u"w64");
    const auto seven = calculator.keys.Find(u"7");
    const auto ce = calculator.keys.Find(u"ce");
    for (auto _ : state) {
        // Typing 7s, started over before the entry stops fitting the word.
        for (int i = 0; i < 18; ++i) seven->Invoke();
        ce->Invoke();
    }
    state.SetItemsProcessed(19 * state.iterations());
}
BENCHMARK(ProgrammerDigitKey);

void ProgrammerNotKey(benchmark::State& state) {
    Programmer calculator;
    for (const auto* token : {u"w64", u"hex", u"F", u"0", u"F", u"0"}) calculator.Press(token);
    const auto notKey = calculator.keys.Find(u"not");
    for (auto _ : state) notKey->Invoke();  // all 64 bits flip each time
}
BENCHMARK(ProgrammerNotKey);

void ProgrammerEqualsKey(benchmark::State& state) {
    Programmer calculator;
    for (const auto* token : {u"5", u"+", u"3", u"="}) calculator.Press(token);
    const auto equals = calculator.keys.Find(u"=");
    for (auto _ : state) equals->Invoke();  // an evaluation and a history entry each time
}
BENCHMARK(ProgrammerEqualsKey);

// The same in a window or terminal run, whose store is kept in files: each
// evaluation also puts the whole history, 1,000 entries once full, into
// LocalState for the next save. Nothing is written to disk here.
void ProgrammerEqualsKeyWithStateKept(benchmark::State& state) {
    const auto data = std::make_shared<bexaro::platform::ApplicationData>();
    data->UseFiles("/nonexistent/bexaro-bench/state", "/nonexistent/bexaro-bench/config");
    bexaro::platform::ApplicationData::Current(data);
    {
        Programmer calculator;
        for (const auto* token : {u"5", u"+", u"3", u"="}) calculator.Press(token);
        const auto equals = calculator.keys.Find(u"=");
        for (int i = 0; i < 1000; ++i) equals->Invoke();
        for (auto _ : state) equals->Invoke();
    }
    bexaro::platform::ApplicationData::Current(std::make_shared<bexaro::platform::ApplicationData>());
}
BENCHMARK(ProgrammerEqualsKeyWithStateKept)->Unit(benchmark::kMicrosecond);

}  // namespace

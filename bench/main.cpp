/*
 * Runs the benchmarks or, when called with --whole-run or --form, one single run in a process of
 * its own.
 */
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>

#include <string_view>

#include "big_books.h"
#include "frame/shell/look.h"

int main(int argc, char* argv[]) {
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);  // as the program does
    benchmark::Initialize(&argc, argv);
    // Has to be set before QApplication is built, which chooses its platform plugin then;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "default.warning=false");
    const QApplication qt(argc, argv);
    talo::look::Apply();
    if (argc == 3 && std::string_view(argv[1]) == "--whole-run") return talo::WholeRun(argv[2]);
    if (argc == 4 && std::string_view(argv[1]) == "--form") return talo::FormRun(argv[2], argv[3]);
    benchmark::RunSpecifiedBenchmarks();
}

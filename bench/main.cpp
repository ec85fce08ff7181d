#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>

#include "frame/shell/look.h"

int main(int argc, char* argv[]) {
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);  // as the program does
    benchmark::Initialize(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "default.warning=false");
    const QApplication qt(argc, argv);
    talo::look::Apply();
    benchmark::RunSpecifiedBenchmarks();
}
